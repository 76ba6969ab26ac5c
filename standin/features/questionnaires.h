#pragma once

#include <map>

#include "proto/system/ctl_system.pb.h"
#include "standin/state.h"

namespace wk::standin {

/// By questionnaire: the record as listed, from the first time it was offered, and the accepted answers.
struct Questionnaires {
    std::map<int, md::QuestionAnswerRewardData> records;
    std::map<int, md::FinishQuestionAnswer> answers;
    WK_STATE(Questionnaires, records, answers)
};

}  // namespace wk::standin
