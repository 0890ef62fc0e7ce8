// The table's first section: decoding one 200 x 200 frame in each form, by the program's reader
// and by the libraries beside it, against the floor (reading the file and one copy of the
// pixels). Benchmark names: floor/<id>, ours/<id>, load/<id>, stb/<id>, stbfile/<id>,
// sdl/<id>, sdlfile/<id>, and convert24.
#pragma once

#include <vector>

#include "FormChecks.h"
#include "FrameForms.h"
#include "Workspace.h"

namespace floater::bench {

struct FormCase {
    FrameForm form;
    FormCheck check;
};

// `cases` and `workspace` must outlive the benchmark run.
void RegisterDecodeBenchmarks(const std::vector<FormCase>& cases, const Workspace& workspace);

}  // namespace floater::bench
