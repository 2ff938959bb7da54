// SPDX-License-Identifier: MIT
// The ideal waveforms make a JSON row several times longer.
#pragma once

#include <iosfwd>

#include "cli/run_status.h"
#include "service/design_run.h"

namespace corvalen {

enum class BatchFormat { Json, Csv };
// The ideal waveforms make a JSON row several times longer: only on request.
enum class BatchWaveforms { Leave, Write };

struct BatchOptions {
    BatchFormat format = BatchFormat::Json;
    bool lenient = false;        // read cells as the window reads its fields
    bool strict = false;         // a row whose advice holds an error has status AdviceError
    bool strictColumns = false;  // refuse columns the batch does not know
    char delimiter = '\0';       // ',', ';' or '\t'; none: found in the header row
    BatchWaveforms waveforms = BatchWaveforms::Leave;
};

// Designs every row of the CSV text on `in`: a header row naming the columns topology and those
// of QuantityOptions() in any order, each optional and named without regard to case (a missing
// column or an empty cell takes the window's start-up text, a missing topology is the
// step-down); other columns pass through. The parts used (use_ct, use_l, use_co, use_rsc, use_r1
// with use_r2) may be given like the fields. Writes one JSON object per row (JSON lines) or one CSV
// row per row to `out`, in the order read, each with the row's input; a row that fails says why
// and the next goes on. A header that cannot be used is reported on `err` (and, for JSON, on
// `out`) and ends the batch before any row. Returns the worst status of all rows.
RunStatus RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const BatchOptions& options);

}  // namespace corvalen
