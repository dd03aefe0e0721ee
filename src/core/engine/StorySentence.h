#pragma once

#include <string>

namespace tutor {

// The sentence of a story that holds the given 0-based position: from just after the
// previous full stop, question or exclamation mark (or paragraph break) to the next one,
// trimmed. Empty when the position is outside the text or the sentence has no words.
std::string sentenceAt(const std::string& story, int position);

} // namespace tutor
