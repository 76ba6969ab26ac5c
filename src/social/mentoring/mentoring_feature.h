#pragma once

namespace wk {

/// The mentoring relations, their requests and red dots, the lobby icon and the profile's removal of a relation.
void RegisterMentoringFeature();

}  // namespace wk
