#pragma once
// The system clipboard, as the game sees it: a plain text put there for the player to paste
// elsewhere. The platform installs the writer of its flavour (the desktop's SDL clipboard, the web
// page's); without one, nothing can be copied and the game says so.
#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    // Puts `text` (UTF-8) on the clipboard; false when the system refused it.
    using Writer = std::function<bool(const std::string& text)>;
    // An empty writer takes the clipboard away again.
    static void SetWriter(Writer writer);
    static bool Available();
    // False when there is no writer or it failed.
    static bool Write(const std::string& text);
};

}  // namespace engine
