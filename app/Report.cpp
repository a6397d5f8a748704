#include "app/Report.h"

#include "engine/core/Engine.h"
#include "engine/data/Files.h"

#include <cmath>
#include <cstdio>

namespace app {
namespace {

// A small writer for one flat-or-nested JSON object, keys in insertion order.
class JsonWriter
{
public:
    void Key(const std::string& k)
    {
        Separator();
        Quote(k);
        m_out += ':';
        m_afterKey = true;
    }
    void Int(long long v)
    {
        Separator();
        m_out += std::to_string(v);
    }
    void Number(double v)
    {
        Separator();
        if (!std::isfinite(v)) {
            m_out += "null";
            return;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        m_out += buf;
    }
    void String(const std::string& s)
    {
        Separator();
        Quote(s);
    }
    void BeginObject()
    {
        Separator();
        m_out += '{';
        m_first = true;
    }
    void EndObject()
    {
        m_out += '}';
        m_first = false;
    }
    const std::string& str() const { return m_out; }

private:
    void Quote(const std::string& s)
    {
        m_out += '"';
        for (char c : s) {
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\n':
                m_out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    m_out += buf;
                } else {
                    m_out += c;
                }
            }
        }
        m_out += '"';
    }
    void Separator()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (!m_first)
            m_out += ',';
        m_first = false;
    }
    std::string m_out;
    bool m_first = true;
    bool m_afterKey = false;
};

} // namespace

std::string BuildReport(const RunInfo& run)
{
    engine::Engine& e = engine::Engine::Current();
    JsonWriter w;
    w.BeginObject();
    w.Key("scene");
    w.Int(e.activeSceneIndex());
    w.Key("frame");
    w.Int(e.time().frameCount);
    w.Key("time");
    w.Number(e.time().time);
    w.Key("seed");
    w.Int(static_cast<long long>(run.seed));
    w.EndObject();
    return w.str() + "\n";
}

bool WriteReport(const std::string& path, const RunInfo& run, std::string* error)
{
    return engine::files::WriteTextAtomic(path, BuildReport(run), error);
}

} // namespace app
