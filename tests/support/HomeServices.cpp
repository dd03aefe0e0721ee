/*
 * Selects the test's module and creates the home's windows folder.
 */
#include "HomeServices.h"

#include <filesystem>

namespace tutor::testing {

HomeServices::HomeServices(int module)
{
    app.useModule(module);
    std::filesystem::create_directories(paths.windowsDir);
}

} // namespace tutor::testing
