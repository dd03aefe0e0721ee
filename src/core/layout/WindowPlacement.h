#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tutor {

// The exercise screen uses the whole screen unless the user made it smaller; what the user
// chose is kept in the client's settings as "maximized" or as "width x height" in pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size to open at: none (use the whole screen) for "maximized", nothing stored, or text
// that does not read as a size; a stored size is kept within the screen's free area.
std::optional<WindowSize> savedWindowSize(std::string_view stored, WindowSize available);

// What to store when the screen closes: a window that fills the free area counts as maximized,
// so a desktop without a window manager does not turn the whole screen into a fixed size.
std::string windowSizeToStore(WindowSize size, bool maximized, WindowSize available);

} // namespace tutor
