#pragma once

#include <QString>

namespace tutor::testing {

// Reads a PDF back as text with pdftotext (empty when the tool is not installed). Ligatures
// come out as one character ("ﬁ"); the words are what count, so they are spelt out.
QString pdfText(const QString& pdf);

} // namespace tutor::testing
