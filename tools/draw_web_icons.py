"""Draws the page's home-screen icons from the program's icon art (res/icons/tsubasami.svg)
with headless Chromium, into web/site/. Run it after changing the art:

    /usr/bin/python3 tools/draw_web_icons.py

icon-192.png and icon-512.png are the art as it is; icon-maskable-512.png puts it on a
full white square with the art inside the central circle of 80 % of the side, which
every launcher's mask keeps. Each is written with a palette of at most 256 colours (the
flat art and its smoothed edges), a third of the size of the browser's own PNG.
"""
import base64
import os
import struct
import sys
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ART = os.path.join(ROOT, "res", "icons", "tsubasami.svg")
SITE = os.path.join(ROOT, "web", "site")
# The art's 32-unit square scaled to this share of the side has its corners inside the
# circle of 40 % radius: 0.56 / 2 * sqrt(2) = 0.396.
MASKABLE_ART_SHARE = 0.56

PAGE = """<!doctype html><html><body style="margin:0;background:#fff;width:{side}px;height:{side}px;
display:flex;align-items:center;justify-content:center"><img src="data:image/svg+xml;base64,{art}"
style="width:{art_side}px;height:{art_side}px;display:block"></body></html>"""


def new_driver():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def png_chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def unfilter(raw, width, height, channels):
    """The rows of an 8-bit PNG image's pixels, its scanline filters undone."""
    stride, rows, previous, at = width * channels, [], bytearray(width * channels), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + near[2]) & 255
        rows.append([bytes(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return rows


def palette_png(data):
    """The same picture as an 8-bit palette PNG, colours rounded until 256 or fewer remain."""
    chunks = list(png_chunks(data))
    width, height, depth, colour = struct.unpack(">IIBB", dict(chunks)[b"IHDR"][:10])
    assert depth == 8 and colour in (2, 6), "an 8-bit RGB or RGBA screenshot"
    rows = unfilter(zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT")), width, height,
                    4 if colour == 6 else 3)
    step = 1
    while True:
        def rounded(pixel):
            return bytes(min(255, (value + step // 2) // step * step) for value in pixel)
        colours = sorted({rounded(pixel) for row in rows for pixel in row})
        if len(colours) <= 256:
            break
        step *= 2
    index = {colour: i for i, colour in enumerate(colours)}
    pixels = b"".join(b"\0" + bytes(index[rounded(pixel)] for pixel in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(colours)) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def draw(driver, art, side, art_side, path):
    page = PAGE.format(side=side, art=art, art_side=art_side)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": side, "height": side, "deviceScaleFactor": 1, "mobile": False})
    driver.get("data:text/html;base64," + base64.b64encode(page.encode()).decode())
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": 0, "y": 0, "width": side, "height": side, "scale": 1}})
    with open(path, "wb") as file:
        file.write(palette_png(base64.b64decode(shot["data"])))
    print(f"{os.path.relpath(path, ROOT)}: {side}x{side}")


def main():
    if len(sys.argv) > 1:
        sys.exit(__doc__)
    with open(ART, "rb") as file:
        art = base64.b64encode(file.read()).decode()
    driver = new_driver()
    try:
        for side in (192, 512):
            draw(driver, art, side, side, os.path.join(SITE, f"icon-{side}.png"))
        draw(driver, art, 512, round(512 * MASKABLE_ART_SHARE), os.path.join(SITE, "icon-maskable-512.png"))
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
