/*
 * Reads and writes the stored size of the exercise screen. savedWindowSize turns the stored text
 * into a size clipped to the free area, or gives none for the whole screen. windowSizeToStore
 * writes "maximized" whenever the window fills that area, so the two functions agree on what
 * counts as full screen.
 */
#include "layout/WindowPlacement.h"

#include <algorithm>
#include <charconv>

namespace tutor {

namespace {

constexpr const char* kMaximized = "maximized";

std::optional<int> number(std::string_view s)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<WindowSize> savedWindowSize(std::string_view stored, WindowSize available)
{
    // The stored text "maximized" holds an 'x' too, so it gets this far and is then refused below,
    // because "ma" does not parse as a number.
    const auto x = stored.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto w = number(stored.substr(0, x));
    const auto h = number(stored.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    if (*w >= available.width && *h >= available.height)
        return std::nullopt;
    return WindowSize{std::min(*w, available.width), std::min(*h, available.height)};
}

std::string windowSizeToStore(WindowSize size, bool maximized, WindowSize available)
{
    if (maximized || (size.width >= available.width && size.height >= available.height))
        return kMaximized;
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace tutor
