// The social graph's answers: app requests, friends, a profile and a picture link.
#include "FuzzInput.h"
#include "social/friends/GraphRecords.h"
#include "social/login/PictureLink.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  ReadGraphRecord<AppRequests>(text, "AppRequests");
  ReadGraphRecord<FacebookFriends>(text, "FacebookFriends");
  ReadGraphRecord<User>(text, "User");
  PictureLink(text);
  return 0;
}
