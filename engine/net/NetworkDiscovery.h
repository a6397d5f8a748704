#pragma once
// Local discovery by UDP broadcast: a host announces itself on the local
// network; a device that wants to join listens and hears it, with no address
// typed. The game's own discovery class derives from this one and overrides
// OnReceivedBroadcast.
//
// A host (StartAsServer) sends one broadcast at once and then one every
// broadcastInterval milliseconds of real time (unscaled: a paused fight does
// not stop it), from its Update hook; no threads. A listener (StartAsClient)
// reads every datagram waiting on broadcastPort in its Update hook, at most
// kMaxDatagramsPerFrame a frame so that a flood cannot stall a frame, and
// reports each host the first time it is heard. A host is its sender's IPv4
// address and the game port it announces, so two hosts on one machine are
// two hosts. Settings are read when a start is made.
//
// The broadcast, little-endian:
//
//   u32  key            broadcastKey; both devices share it
//   u16  version        broadcastVersion; must match the listener's
//   u16  sub-version    broadcastSubVersion; reported, not checked
//   u16  game port      where the host's game connection listens (not 0)
//   u16  payload bytes  at most kMaxDataBytes
//   ...  payload        broadcastData, UTF-8, exactly that many bytes
//
// A datagram that is shorter, longer, of another key or version, or
// otherwise inconsistent is ignored, with at most one log line every few
// seconds. The address broadcasts go to is resolved by
// ResolveBroadcastAddress; there is no fallback to 255.255.255.255.
//
// StopBroadcast, deactivating the component's object or destroying it stops
// either kind and closes its socket.

#include "engine/core/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A host as it announced itself.
struct DiscoveryBroadcast
{
    std::string fromAddress; // the sender's dotted IPv4 text
    std::uint16_t gamePort = 0;
    std::string data;
    std::uint16_t version = 0;
    std::uint16_t subVersion = 0;
};

class NetworkDiscovery : public Component
{
public:
    static constexpr std::uint32_t kDefaultKey = 0x5F1A7E2D;
    static constexpr std::size_t kHeaderBytes = 12;
    static constexpr std::size_t kMaxDataBytes = 1024;
    static constexpr int kMaxDatagramsPerFrame = 64;
    // Hosts remembered at most; more are ignored, so that a sender that
    // makes up new game ports cannot grow the list without end.
    static constexpr std::size_t kMaxHosts = 256;
    // Overrides the local network's broadcast address when set and not empty.
    static constexpr const char* kAddressVariable = "STREETFIGHT_DISCOVERY_ADDRESS";

    // ---- settings
    int broadcastPort = 47777; // hosts broadcast to it, listeners listen on it
    std::uint32_t broadcastKey = kDefaultKey;
    int broadcastVersion = 1;     // 0..65535
    int broadcastSubVersion = 1;  // 0..65535
    int broadcastInterval = 1000; // milliseconds of real time between broadcasts
    std::string broadcastData = "HELLO";
    std::string broadcastAddress; // empty: see ResolveBroadcastAddress
    int gamePort = 7777;          // announced: where this host's game listens

    ~NetworkDiscovery() override;

    // Checks the settings, logging what is wrong; the starts call it.
    bool Initialize();
    // Starts announcing this device. False, with a log line, when already
    // running or when it cannot (bad settings, no broadcast address, socket
    // errors); nothing stays open then and the host plays on undiscoverable.
    bool StartAsServer();
    // Starts listening on 0.0.0.0:broadcastPort; forgets the hosts heard
    // before. False, with a log line, as StartAsServer.
    bool StartAsClient();
    // Stops either kind and closes its socket. The hosts heard are kept.
    void StopBroadcast();

    bool running() const { return m_mode != Mode::Stopped; }
    bool isServer() const { return m_mode == Mode::Server; }
    bool isClient() const { return m_mode == Mode::Client; }

    // The broadcast being reported; valid inside OnReceivedBroadcast.
    const DiscoveryBroadcast& lastBroadcast() const { return m_last; }
    // Every host heard since the listener started, in the order heard.
    const std::vector<DiscoveryBroadcast>& broadcastsReceived() const { return m_heard; }

    // Called once for each host heard for the first time. The handler may
    // stop listening or destroy the object; no more is read this frame then.
    virtual void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data);

    // Where broadcasts go for a broadcastAddress setting: the setting when
    // not empty, else the environment variable kAddressVariable when set and
    // not empty, else the local network's broadcast address. Empty when
    // there is none. Sends nothing.
    static std::string ResolveBroadcastAddress(const std::string& setting);
    // The broadcast address of the first interface that is up, not loopback,
    // IPv4 and able to broadcast; empty when there is none.
    static std::string LocalNetworkBroadcastAddress();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where a start finds the local network's broadcast address; a test
    // stands in for a machine without a network.
    virtual std::string FindLocalNetworkBroadcast() const { return LocalNetworkBroadcastAddress(); }

private:
    enum class Mode
    {
        Stopped,
        Server,
        Client,
    };

    // Owns a socket descriptor.
    class Socket
    {
    public:
        Socket() = default;
        explicit Socket(int fd) : m_fd(fd) {}
        ~Socket() { Close(); }
        Socket(const Socket&) = delete;
        Socket& operator=(const Socket&) = delete;
        Socket(Socket&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
        Socket& operator=(Socket&& other) noexcept;
        int fd() const { return m_fd; }
        bool valid() const { return m_fd >= 0; }
        void Close();

    private:
        int m_fd = -1;
    };

    bool RefuseSecondStart(const char* what) const;
    void Announce();
    void ReadBroadcasts();
    // Destroyed, or under an object that is, this frame.
    bool Leaving() const;
    void NoteIgnored(std::uint32_t address, std::uint16_t port, const char* why);

    Mode m_mode = Mode::Stopped;
    Socket m_socket;

    // Server: the datagram, where it goes, and real time since the last one.
    std::vector<std::uint8_t> m_datagram;
    std::uint32_t m_destination = 0; // host byte order
    std::uint16_t m_destinationPort = 0;
    double m_interval = 1.0;
    double m_sinceAnnounce = 0;
    bool m_sendFailing = false;

    // Client: one byte more than the longest broadcast, to tell an over-long one.
    std::array<std::uint8_t, kHeaderBytes + kMaxDataBytes + 1> m_buffer{};
    std::uint16_t m_listenVersion = 0;
    std::uint32_t m_listenKey = 0;
    std::vector<std::uint64_t> m_heardKeys; // address << 16 | game port, as m_heard
    std::vector<DiscoveryBroadcast> m_heard;
    DiscoveryBroadcast m_last;
    double m_lastIgnoredNote = 0;
    bool m_ignoredNoted = false;
    int m_ignoredQuietly = 0;
};

} // namespace engine
