#pragma once

namespace google::protobuf {
template <class Element>
class RepeatedPtrField;
}

namespace md {
class Reward;
class RewardExtend;
}  // namespace md

namespace wk {

/// Rewards as the server's replies hold them, and as the reward view and panel take them.
using RewardList = google::protobuf::RepeatedPtrField<md::Reward>;
using RewardExtendList = google::protobuf::RepeatedPtrField<md::RewardExtend>;

}  // namespace wk
