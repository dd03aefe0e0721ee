#include "HomeServices.h"

#include <filesystem>

namespace tutor::testing {

HomeServices::HomeServices(int module)
{
    app.gModule = static_cast<decltype(app.gModule)>(module);
    std::filesystem::create_directories(paths.windowsDir);
}

} // namespace tutor::testing
