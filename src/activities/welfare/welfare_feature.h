#pragma once

namespace wk {

/// The hosts' welfare centres and the questionnaires.
void RegisterWelfareFeature();

}  // namespace wk
