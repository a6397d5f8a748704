#include "content/Content.h"

namespace content {

void RegisterAll()
{
    RegisterShippedData();
    RegisterScenes();
}

} // namespace content
