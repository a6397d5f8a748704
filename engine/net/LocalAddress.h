#pragma once
// This device's address on the local network, as another device would type it.

#include <string>

namespace engine {

// The IPv4 address of the first interface that is up and not loopback, or
// "127.0.0.1" when there is none.
std::string LocalNetworkAddress();

} // namespace engine
