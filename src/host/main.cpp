#include "host/command_line.h"
#include "host/host.h"
#include "ui/shell/aplicatie_view.h"

int main(int argc, char** argv) {
    if (auto status = velmora::host::runCommandLine(argc, argv))
        return *status;

    // The migrations are registered before the window opens; the database itself is opened by
    // the interface's first load.
    auto host = velmora::Host::forApplication();
    velmora::Host::setCurrent(host.get());
    return velmora::ui::run(argc, argv);
}
