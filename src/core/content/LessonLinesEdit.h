#pragma once

#include "content/LessonLines.h"

namespace tutor {

class RandomNumbers;

// Uniform shuffle: line i goes to the k-th still free slot, k = fRandom(1, free slots left).
void RandomizeArrayOfStrings(LessonLines& lines, RandomNumbers& random);

// Every line 0..Count in capitals: ASCII letters and the Latin-1 letters, in UTF-8 when the
// line is valid UTF-8 and in Windows-1252 otherwise, so neither encoding is broken.
void UpperCaseLines(LessonLines& lines);

} // namespace tutor
