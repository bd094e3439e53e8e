#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

/// How a back-button entry is called.
enum class MethodType : int {
  PARAMETERIZED = 0,
  NONPARAMETERIZED = 1,
  OBJECTPARAM = 2,
};

/// One entry of the back-button stack: what the phone's back button runs to close the page
/// that pushed it.
struct CallMethod {
  std::string parameter;
  MethodType methodType = MethodType::NONPARAMETERIZED;
  std::function<void()> fun;
  std::function<void(const std::string&)> function;
  std::function<void(GameObject*)> functionObject;
};

}  // namespace engine
