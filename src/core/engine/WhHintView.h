#pragma once

#include <vector>

#include "engine/WhQuestions.h"

namespace tutor {

// The WH hint picture (picWhHint): lines of pieces printed centred, one line under another.
class WhHintView {
public:
    virtual ~WhHintView() = default;
    virtual void clearWhHint() = 0;
    virtual void setWhHintVisible(bool visible) = 0;
    virtual void printWhHintLine(const std::vector<WhSegment>& segments) = 0;
};

} // namespace tutor
