#pragma once

#include <string>

namespace tutor {

// One client of the list: the name shown, and the number (as text) that names the client's
// files: the progress record "c<number>.txt" and the settings file "P<number>.ini"/"C<number>.ini".
struct ClientEntry {
    std::string name;
    std::string number;

    bool operator==(const ClientEntry&) const = default;
};

} // namespace tutor
