#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/java_object.h"

/// The bridge to the phone's Java side. The game calls through it; the host (or a test) defines who answers. A class
/// that nobody has defined does not exist, and asking for it throws.
///
/// The language's own "java.lang.String" (which reads back with `AsText`) and "java.util.HashMap" ("put", "get",
/// "size") always exist.
namespace engine::Java {

JavaObject Class(std::string_view name);

/// The host activity. It always exists, and answers "runOnUiThread" and "getApplicationContext"; the host adds the
/// rest.
JavaObject Activity();

/// Opens a link outside the game. False if the host cannot.
bool OpenLink(const std::string& link);

/// For the host: the class of that name, made if it is new.
JavaObject DefineClass(const std::string& name);

/// For the host: who opens links.
void SetLinkOpener(std::function<bool(const std::string&)> opener);

/// For the host, on the main thread: in the next frame, sends the named message with its text to the active object of
/// that name. A missing object is logged as a warning.
void PostMessage(std::string objectName, std::string method, std::string text);

}  // namespace engine::Java
