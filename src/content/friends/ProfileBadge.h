#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace content::friends {

/// The logged-in social profile on menuPage, under the gold counter: the profile's picture in a
/// round frame and its name ("ProfileBadge"; its "ProfileName" text, its "ProfilePicture"
/// image). Hidden unless a social login is stored.
void BuildProfileBadge(engine::Transform* menuPage);

}  // namespace content::friends
