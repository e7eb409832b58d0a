#pragma once
// The program's exchanges take their time-outs from the services settings, where they are written
// once for the client and its developers (assets/config/services.json).
#include "halvorn/network/services_settings.h"
#include "platform/http_settings.h"
#include "platform/sdl/desktop_app.h"

#include <string>

namespace App {

// Gives the app's HTTP transport the connect and total time-outs of the services settings at
// `path` (an asset path, or a file, as ServicesSettings::Load takes it). A file that cannot be
// read changes nothing and says false: the start scene reports it, and the transport keeps its
// own defaults, which are the shipped file's values.
inline bool UseServicesTimeouts(platform::DesktopApp& app, const std::string& path) {
    const auto services = Halvorn::Network::ServicesSettings::Load(path, nullptr);
    if (!services) return false;
    platform::HttpSettings http;
    http.connectTimeout = services->connectTimeout;
    http.totalTimeout = services->totalTimeout;
    app.SetHttpSettings(http);
    return true;
}

}  // namespace App
