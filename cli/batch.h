#pragma once

#include <iosfwd>

#include "design_run.h"

namespace corvalen {

enum class BatchFormat { Json, Csv };
// The ideal waveforms make a JSON row several times longer: only on request.
enum class BatchWaveforms { Leave, Write };

// Designs every row of the CSV text on `in`: a header row naming the columns topology, vin,
// vout, vrip, vf, vsat, ct, iout, r1, vin_max, l_dcr and the parts used (use_ct, use_l, use_co,
// use_rsc, use_r1 with use_r2) in any order, each optional (a missing field takes the window's
// start-up text, a missing topology is the step-down). Writes one JSON object per row (JSON lines)
// or one CSV row per row to `out`, in the order read; a row that fails says why and the next goes
// on. An unknown or repeated column is reported on `err` and ends the batch before any row. Returns
// the worst status of all rows.
RunStatus RunBatch(std::istream& in, std::ostream& out, std::ostream& err, BatchFormat format,
                   BatchWaveforms waveforms = BatchWaveforms::Leave);

}  // namespace corvalen
