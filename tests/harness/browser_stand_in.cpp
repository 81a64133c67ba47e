#include "harness/browser_stand_in.h"

#include <sys/stat.h>

namespace {

// Python closes its script before it runs it, and the listing's own
// descriptor is closed again when it is looked at, so what is left is what
// the stand-in was given.
const char k_stand_in[] = R"(#!/usr/bin/python3
import os, sys
folder = os.path.dirname(os.path.abspath(__file__))
open_descriptors = []
for name in os.listdir("/proc/self/fd"):
    try:
        os.fstat(int(name))
        open_descriptors.append(int(name))
    except OSError:
        pass
with open(os.path.join(folder, "arguments"), "w") as out:
    out.writelines(argument + "\n" for argument in sys.argv[1:])
with open(os.path.join(folder, "descriptors.part"), "w") as out:
    out.write(" ".join(str(n) for n in sorted(open_descriptors)) + "\n")
os.rename(os.path.join(folder, "descriptors.part"), os.path.join(folder, "descriptors"))
)";

}  // namespace

BrowserStandIn::BrowserStandIn()
{
    write_file(dir_.file("xdg-open"), k_stand_in);
    chmod(dir_.file("xdg-open").c_str(), 0755);
}

::testing::AssertionResult BrowserStandIn::wait_until_run(double timeout) const
{
    return wait_until(
        "the stand-in browser to run", [this] { return file_exists(dir_.file("descriptors")); },
        timeout);
}
