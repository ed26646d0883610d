/*
 * Chooses the size, inner arrangement and position of the check window from plain numbers, without
 * touching a widget. PlaceCheckWindow lists the free regions beside the main window, then those
 * beside the answer box, and takes the first that holds the content. Whole looks for an
 * arrangement that shows everything, Scrolling for one that needs a scroll bar, and both measure
 * candidates with ContentSize. Rooms and arrangements are client sizes; the window manager's frame
 * is subtracted before fitting and added back for the placement.
 */
#include "ui/check_window_layout.h"

#include <algorithm>
#include <vector>

namespace tsubasami {
namespace {

constexpr int kGap = 8;  // pixels between the window and what it stands beside
// Sizes in text heights.
constexpr int kPlanMost = 26, kPlanLeast = 22;
constexpr int kTextLeast = 24, kTextMost = 40, kTextStep = 2;
constexpr int kLeastScrollingHeight = 16;

enum class TSide { kRight, kLeft, kBelow, kAbove };

struct TRegion {
  QRect area;
  TSide side;  // of what the window stands beside
};

// One text height m serves as margin and as gap between the parts. With m 16, plan 416, text 384
// and column 500, side by side takes 848 x 532 and stacked takes 448 x 964.
QSize ContentSize(bool sideBySide, int plan, int text, int column, int m) {
  if (sideBySide) return {m + plan + m + text + m, m + std::max(plan, column) + m};
  return {m + std::max(plan, text) + m, m + plan + m + column + m};
}

// The first fit wins, so the loop order is the preference: the largest plan, then the narrowest
// text, then stacked before side by side. A full search asks for the column height 5 * 9 * 2 = 90
// times over 9 different widths, so the callback should be cheap on repeats.
std::optional<TCheckArrangement> Whole(QSize room, const TCheckMetrics& metrics) {
  const int m = metrics.textHeight;
  for (int plan = kPlanMost; plan >= kPlanLeast; --plan)
    for (int text = kTextLeast; text <= kTextMost; text += kTextStep)
      for (const bool side : {false, true}) {
        const QSize size = ContentSize(side, plan * m, text * m, metrics.textColumnHeight(text * m), m);
        if (size.width() <= room.width() && size.height() <= room.height())
          return TCheckArrangement{side, plan * m, text * m, size, false};
      }
  return std::nullopt;
}

// Side by side scrolls the least; a plan that fits the room's height is seen whole.
std::optional<TCheckArrangement> Scrolling(QSize room, const TCheckMetrics& metrics) {
  const int m = metrics.textHeight;
  if (room.height() < kLeastScrollingHeight * m) return std::nullopt;
  // The plan is square, and two margins come off the height: with m 16 and a room 420 high, (420 -
  // 32) / 16 gives 24. A lower room still gets the least plan, which then scrolls.
  const int mostPlan = std::clamp((room.height() - 2 * m) / m, kPlanLeast, kPlanMost);
  for (const bool side : {true, false})
    for (int plan = mostPlan; plan >= kPlanLeast; --plan)
      for (int text = kTextLeast; text <= kTextMost; text += kTextStep) {
        const QSize size = ContentSize(side, plan * m, text * m, metrics.textColumnHeight(text * m), m);
        // Only the width has to fit, with the bar included; the height is simply the room's, since
        // the content scrolls vertically.
        const int width = size.width() + metrics.scrollBarWidth;
        if (width <= room.width())
          return TCheckArrangement{side, plan * m, text * m, {width, room.height()}, true};
      }
  return std::nullopt;
}

// The four sides of `avoided` within the available area.
std::vector<TRegion> RegionsBeside(const QRect& available, const QRect& avoided) {
  // QRect's right and bottom are the last pixels inside. An avoided right edge at 499 starts the
  // region at 508, leaving the 8 pixels 500 to 507 free.
  const std::vector<TRegion> regions{
      {QRect(QPoint(avoided.right() + 1 + kGap, available.top()), available.bottomRight()), TSide::kRight},
      {QRect(available.topLeft(), QPoint(avoided.left() - 1 - kGap, available.bottom())), TSide::kLeft},
      {QRect(QPoint(available.left(), avoided.bottom() + 1 + kGap), available.bottomRight()), TSide::kBelow},
      {QRect(available.topLeft(), QPoint(available.right(), avoided.top() - 1 - kGap)), TSide::kAbove}};
  std::vector<TRegion> within;
  for (const TRegion& region : regions)
    if (const QRect area = region.area & available; area.isValid() && !area.isEmpty())
      within.push_back({area, region.side});
  return within;
}

// The frame next to what it avoids, level with the main window where the room allows.
QRect Beside(const TRegion& region, QSize frame, const QRect& mainFrame) {
  const QRect& r = region.area;
  // The inner max keeps the upper bound from falling below the lower one when the frame is wider
  // than the region, which std::clamp requires. In a region from 0 to 1919, a frame 848 wide may
  // start at 1072 at most, so a main window at 1200 gives 1072.
  const int x = std::clamp(mainFrame.left(), r.left(), std::max(r.left(), r.right() + 1 - frame.width()));
  const int y = std::clamp(mainFrame.top(), r.top(), std::max(r.top(), r.bottom() + 1 - frame.height()));
  switch (region.side) {
    case TSide::kRight: return QRect(QPoint(r.left(), y), frame);
    case TSide::kLeft: return QRect(QPoint(r.right() + 1 - frame.width(), y), frame);
    case TSide::kBelow: return QRect(QPoint(x, r.top()), frame);
    case TSide::kAbove: break;
  }
  return QRect(QPoint(x, r.bottom() + 1 - frame.height()), frame);
}

// Takes the first region that holds the window, not the roomiest, so the caller's order decides.
std::optional<TCheckPlacement> FirstThatHolds(const std::vector<TRegion>& regions, const QRect& mainFrame,
                                              const TCheckMetrics& metrics, bool mayScroll) {
  for (const TRegion& region : regions) {
    const QSize room = region.area.size() - metrics.frameExtra;
    if (const std::optional<TCheckArrangement> fit = mayScroll ? Scrolling(room, metrics) : Whole(room, metrics))
      return TCheckPlacement{Beside(region, fit->client + metrics.frameExtra, mainFrame), *fit};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TCheckArrangement> FitCheckWindow(QSize room, const TCheckMetrics& metrics, bool mayScroll) {
  if (std::optional<TCheckArrangement> whole = Whole(room, metrics)) return whole;
  return mayScroll ? Scrolling(room, metrics) : std::nullopt;
}

TCheckPlacement PlaceCheckWindow(const QRect& available, const QRect& mainFrame, const QRect& answerBox,
                                 const TCheckMetrics& metrics) {
  // Regions beside the main window come first. Those beside the answer box follow as second
  // choice: a window there may cover part of the main window but leaves the answer readable.
  std::vector<TRegion> regions = RegionsBeside(available, mainFrame);
  const std::vector<TRegion> besideBox = RegionsBeside(available, answerBox);
  for (const TSide side : {TSide::kRight, TSide::kBelow, TSide::kLeft, TSide::kAbove})
    for (const TRegion& region : besideBox)
      if (region.side == side) regions.push_back(region);
  // Every region is tried without scrolling before any is tried with it, so a window seen whole
  // over part of the main window is preferred to a scrolling one beside it.
  for (const bool mayScroll : {false, true})
    if (std::optional<TCheckPlacement> placed = FirstThatHolds(regions, mainFrame, metrics, mayScroll))
      return *placed;
  // Nowhere beside: the whole screen, the content scrolling, at its least.
  const QSize room = available.size() - metrics.frameExtra;
  const int m = metrics.textHeight;
  // FitCheckWindow can still find a fit here, since the room is now the whole screen. If it finds
  // none, the least sizes are used: with m 16, a plan of 352 and a text of 384.
  TCheckArrangement least = FitCheckWindow(room, metrics, true)
                                .value_or(TCheckArrangement{false, kPlanLeast * m, kTextLeast * m, room, true});
  // Keeps the window within the screen even when the arrangement asks for more.
  least.client = least.client.boundedTo(room);
  return {QRect(available.topLeft(), least.client + metrics.frameExtra), least};
}

}  // namespace tsubasami
