"""The built site served from 127.0.0.1 on a free port, in a thread, for the tests."""
import functools
import http.server
import threading


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class SiteServer:
    """Serves `site_dir` until stop(); `url` is its root ("http://127.0.0.1:PORT/").
    `types` overrides the content types by extension, as a misconfigured host would."""

    def __init__(self, site_dir, types=None):
        handler_class = _QuietHandler
        if types:
            handler_class = type("_TypedHandler", (_QuietHandler,),
                                 {"extensions_map": {**_QuietHandler.extensions_map, **types}})
        handler = functools.partial(handler_class, directory=site_dir)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
