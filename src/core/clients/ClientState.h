#pragma once

#include <string>

namespace tutor {

// The selected client, program-wide. Both follow every click in the client list and stay
// fixed once the list is confirmed.
struct ClientState {
    std::string ClientName;
    std::string ClientNumber;
};

} // namespace tutor
