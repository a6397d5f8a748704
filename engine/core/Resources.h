#pragma once
// Shipped things by resource path: object templates ("Role/Hero"), text
// ("XML/Tips"), and anything else a module registers (clips, sprites).
// A folder path lists everything under it: LoadAll<Template>("Effect/Tips")
// returns the templates "Effect/Tips/..." in path order.
// Entries may be made lazily: the factory runs on the first Load.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

// An object template: a builder that makes a fresh copy of the object tree.
// The builder creates objects with GameObject::New, adds components and sets
// their fields; the engine wakes the copy once it is built and placed.
class Template
{
public:
    using Builder = std::function<GameObject*()>;
    Template(std::string path, Builder build) : m_path(std::move(path)), m_build(std::move(build)) {}

    const std::string& path() const { return m_path; }
    // Name of the copies: the last part of the path.
    std::string name() const;
    GameObject* Build() const { return m_build(); }

private:
    std::string m_path;
    Builder m_build;
};

struct TextAsset
{
    std::string text;
};

class ResourceRegistry
{
public:
    template <class T>
    void Register(const std::string& path, std::shared_ptr<T> value)
    {
        Entry& e = m_entries[std::type_index(typeid(T))][path];
        e.value = std::move(value);
        e.factory = nullptr;
    }

    template <class T>
    void RegisterLazy(const std::string& path, std::function<std::shared_ptr<T>()> factory)
    {
        Entry& e = m_entries[std::type_index(typeid(T))][path];
        e.value.reset();
        e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
    }

    template <class T>
    std::shared_ptr<T> Load(std::string_view path)
    {
        auto byType = m_entries.find(std::type_index(typeid(T)));
        if (byType == m_entries.end())
            return nullptr;
        auto it = byType->second.find(std::string(path));
        if (it == byType->second.end())
            return nullptr;
        return std::static_pointer_cast<T>(Resolve(it->second));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder)
    {
        std::vector<std::shared_ptr<T>> out;
        auto byType = m_entries.find(std::type_index(typeid(T)));
        if (byType == m_entries.end())
            return out;
        std::string prefix(folder);
        if (!prefix.empty() && prefix.back() != '/')
            prefix += '/';
        for (auto& [path, entry] : byType->second)
            if (path.compare(0, prefix.size(), prefix) == 0)
                out.push_back(std::static_pointer_cast<T>(Resolve(entry)));
        return out;
    }

    template <class T>
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> out;
        auto byType = m_entries.find(std::type_index(typeid(T)));
        if (byType != m_entries.end())
            for (const auto& kv : byType->second)
                out.push_back(kv.first);
        return out;
    }

    void Clear() { m_entries.clear(); }

private:
    struct Entry
    {
        std::shared_ptr<void> value;
        std::function<std::shared_ptr<void>()> factory;
    };
    static std::shared_ptr<void> Resolve(Entry& e)
    {
        if (!e.value && e.factory)
            e.value = e.factory();
        return e.value;
    }
    std::map<std::type_index, std::map<std::string, Entry>> m_entries;
};

// The current engine's registry.
class Resources
{
public:
    static ResourceRegistry& Registry();

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path)
    {
        return Registry().Load<T>(path);
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder)
    {
        return Registry().LoadAll<T>(folder);
    }

    static void RegisterTemplate(const std::string& path, Template::Builder build);
    static std::shared_ptr<Template> LoadTemplate(std::string_view path);
    static void RegisterText(const std::string& path, std::string text);
    static std::shared_ptr<TextAsset> LoadText(std::string_view path);
};

} // namespace engine
