// Installation: run once from the DOS prompt; ends by staying resident, or by
// terminating when a copy is resident already.
#pragma once

[[noreturn]] void install();
