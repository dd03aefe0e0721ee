#pragma once

namespace tutor {

// Page arithmetic of the story box.
struct StoryPages {
    // Lines that fit the box, rounded; at least 1.
    static int linesPerPage(double boxHeight, double lineHeight);
    // Lines to scroll for a number of pages: one line of the old page stays in view, and a
    // page always moves by at least one line.
    static int linesToScroll(int linesPerPage, int pages);
};

} // namespace tutor
