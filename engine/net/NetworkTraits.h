#pragma once
// How each payload type of a command, client call or synchronised variable is
// written and read, and the one-letter code of its type. The codes make up a
// method's signature, so that a send whose arguments do not match the
// registered handler is caught as a programming error.
//
//   b bool   i int (and enums)   u uint32   h int16   H uint16   f float
//   2 Vector2   3 Vector3   s string   o object reference

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkWriter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class T, class Enable = void>
struct NetworkType; // no encoding for this type

template <>
struct NetworkType<bool>
{
    static constexpr char code = 'b';
    static void Write(NetworkWriter& w, bool v) { w.WriteBool(v); }
    static bool Read(NetworkReader& r) { return r.ReadBool(); }
};
template <>
struct NetworkType<std::int32_t>
{
    static constexpr char code = 'i';
    static void Write(NetworkWriter& w, std::int32_t v) { w.WriteInt(v); }
    static std::int32_t Read(NetworkReader& r) { return r.ReadInt(); }
};
template <>
struct NetworkType<std::uint32_t>
{
    static constexpr char code = 'u';
    static void Write(NetworkWriter& w, std::uint32_t v) { w.WritePackedUInt32(v); }
    static std::uint32_t Read(NetworkReader& r) { return r.ReadPackedUInt32(); }
};
template <>
struct NetworkType<std::int16_t>
{
    static constexpr char code = 'h';
    static void Write(NetworkWriter& w, std::int16_t v) { w.WriteInt16(v); }
    static std::int16_t Read(NetworkReader& r) { return r.ReadInt16(); }
};
template <>
struct NetworkType<std::uint16_t>
{
    static constexpr char code = 'H';
    static void Write(NetworkWriter& w, std::uint16_t v) { w.WriteUInt16(v); }
    static std::uint16_t Read(NetworkReader& r) { return r.ReadUInt16(); }
};
template <>
struct NetworkType<float>
{
    static constexpr char code = 'f';
    static void Write(NetworkWriter& w, float v) { w.WriteFloat(v); }
    static float Read(NetworkReader& r) { return r.ReadFloat(); }
};
template <>
struct NetworkType<glm::vec2>
{
    static constexpr char code = '2';
    static void Write(NetworkWriter& w, const glm::vec2& v) { w.WriteVector2(v); }
    static glm::vec2 Read(NetworkReader& r) { return r.ReadVector2(); }
};
template <>
struct NetworkType<glm::vec3>
{
    static constexpr char code = '3';
    static void Write(NetworkWriter& w, const glm::vec3& v) { w.WriteVector3(v); }
    static glm::vec3 Read(NetworkReader& r) { return r.ReadVector3(); }
};
template <>
struct NetworkType<std::string>
{
    static constexpr char code = 's';
    static void Write(NetworkWriter& w, std::string_view v) { w.WriteString(v); }
    static std::string Read(NetworkReader& r) { return r.ReadString(); }
};
// Text to send; handlers receive std::string.
template <>
struct NetworkType<std::string_view>
{
    static constexpr char code = 's';
    static void Write(NetworkWriter& w, std::string_view v) { w.WriteString(v); }
};
template <>
struct NetworkType<const char*>
{
    static constexpr char code = 's';
    static void Write(NetworkWriter& w, const char* v)
    {
        w.WriteString(v ? std::string_view(v) : std::string_view());
    }
};
template <>
struct NetworkType<char*> : NetworkType<const char*>
{
};
template <>
struct NetworkType<GameObject*>
{
    static constexpr char code = 'o';
    static void Write(NetworkWriter& w, const GameObject* v) { w.WriteGameObject(v); }
    // Valid while the handler runs; keep a Ref<GameObject> beyond that.
    static GameObject* Read(NetworkReader& r) { return r.ReadGameObject().Get(); }
};
template <>
struct NetworkType<Ref<GameObject>>
{
    static constexpr char code = 'o';
    static void Write(NetworkWriter& w, const Ref<GameObject>& v) { w.WriteGameObject(v.Get()); }
    static Ref<GameObject> Read(NetworkReader& r) { return r.ReadGameObject(); }
};
// Enumerations travel as their int value.
template <class E>
struct NetworkType<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static constexpr char code = 'i';
    static void Write(NetworkWriter& w, E v) { w.WriteInt(static_cast<std::int32_t>(v)); }
    static E Read(NetworkReader& r) { return static_cast<E>(r.ReadInt()); }
};

// The type a payload value is sent and received as.
template <class T>
using NetworkValue = std::decay_t<T>;

namespace detail {
template <class... A>
inline const char* NetworkSignature()
{
    static constexpr char s[] = {NetworkType<NetworkValue<A>>::code..., '\0'};
    return s;
}
template <class T>
void NetworkWrite(NetworkWriter& w, const T& v)
{
    NetworkType<NetworkValue<T>>::Write(w, v);
}
} // namespace detail

} // namespace engine
