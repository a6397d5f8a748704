/*
 * Connects the static resource calls to the current engine's registry, so an engine must be
 * current before anything is registered or loaded. Templates and texts are filed under their own
 * types, so one path can name both.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"

namespace engine {

std::string Template::name() const
{
    const auto slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

ResourceRegistry& Resources::Registry() { return Engine::Current().resources(); }

void Resources::RegisterTemplate(const std::string& path, Template::Builder build)
{
    // Its copies' name, made now rather than when the first one spawns.
    const std::string_view copies = std::string_view(path).substr(path.rfind('/') + 1);
    // With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    Engine::Current().Name(copies);
    Registry().Register<Template>(path, std::make_shared<Template>(path, std::move(build)));
}

std::shared_ptr<Template> Resources::LoadTemplate(std::string_view path)
{
    return Registry().Load<Template>(path);
}

void Resources::RegisterText(const std::string& path, std::string text)
{
    Registry().Register<TextAsset>(path, std::make_shared<TextAsset>(TextAsset{std::move(text)}));
}

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path)
{
    return Registry().Load<TextAsset>(path);
}

} // namespace engine
