// SPDX-License-Identifier: MIT
// Implements estimate_json.h: the JSON of the losses, the input capacitor and the waveforms.
#include "service/estimate_json.h"

#include <array>
#include <utility>

#include "core/analysis/waveforms.h"
#include "service/report_json.h"

namespace corvalen {
namespace {

using Figure = std::pair<std::string_view, double>;

void WriteFigures(JsonWriter& json, std::initializer_list<Figure> figures) {
    for (const auto& [name, value] : figures) {
        json.Key(name);
        WriteJsonValue(json, value);
    }
}

// The currents only with the Vsat given: at the typical one they differ little, and every
// batch row would carry them.
enum class Currents { Write, Leave };

void WriteLosses(JsonWriter& json, const Losses& l, Currents currents) {
    json.BeginObject();
    json.Key("regulates");
    json.Bool(l.regulates);
    WriteFigures(json, {{"Vin", l.Vin}, {"Vsat", l.Vsat}});
    if (l.regulates) {
        WriteFigures(json, {{"output", l.output},
                            {"switch", l.switchConduction},
                            {"diode", l.diode},
                            {"rsc", l.rsc},
                            {"chip_supply", l.chipSupply}});
        json.Key("inductor");
        if (l.inductor) {
            WriteJsonValue(json, *l.inductor);
        } else {
            json.Null();
        }
        WriteFigures(json, {{"total", l.total},
                            {"efficiency", l.efficiency},
                            {"efficiency_bound", l.efficiencyBound}});
    }
    if (l.regulates && currents == Currents::Write) {
        const CycleCurrents& c = l.currents;
        json.Key("currents");
        json.BeginObject();
        WriteFigures(json, {{"switch_average", c.switchAverage},
                            {"switch_rms", c.switchRms},
                            {"diode_average", c.diodeAverage},
                            {"diode_rms", c.diodeRms},
                            {"inductor_average", c.inductorAverage},
                            {"inductor_rms", c.inductorRms},
                            {"input_average", c.inputAverage},
                            {"input_ripple_rms", c.inputRippleRms},
                            {"output_ripple_rms", c.outputRippleRms}});
        json.EndObject();
    }
    json.EndObject();
}

void WriteEnds(JsonWriter& json, const LossEstimate& estimate, Currents currents) {
    json.Key("at_vin_min");
    WriteLosses(json, estimate.atVinMin, currents);
    json.Key("at_vin_max");
    WriteLosses(json, estimate.atVinMax, currents);
}

void WriteInputCapacitor(JsonWriter& json, const InputCapacitorAt& at) {
    json.BeginObject();
    json.Key("regulates");
    json.Bool(at.regulates);
    WriteFigures(json, {{"Vin", at.Vin}, {"ripple", at.ripple}});
    if (at.regulates) {
        WriteFigures(json, {{"ripple_rms", at.rippleRms}, {"capacitance", at.capacitance}});
    }
    json.EndObject();
}

void WriteWaveforms(JsonWriter& json, const std::optional<Waveforms>& waveforms) {
    if (!waveforms) {
        json.Null();
        return;
    }
    const CurrentCycle& c = waveforms->cycle;
    json.BeginObject();
    json.Key("Vin");
    WriteJsonValue(json, waveforms->Vin);
    json.Key("conduction");
    json.String(ConductionName(c.conduction));
    WriteFigures(json, {{"valley", c.valley},
                        {"peak", c.peak},
                        {"Ton", c.Ton},
                        {"Toff", c.Toff},
                        {"period", c.period}});
    json.Key("curves");
    json.BeginObject();
    for (const CurveField& field : kCurveFields) {
        const Curve& curve = (*waveforms).*field.member;
        json.Key(field.key);
        json.BeginObject();
        json.Key("unit");
        json.String(field.unit);
        json.Key("t");
        json.BeginArray();
        for (const Sample& s : curve) WriteJsonValue(json, s.t);
        json.EndArray();
        json.Key("value");
        json.BeginArray();
        for (const Sample& s : curve) WriteJsonValue(json, s.value);
        json.EndArray();
        json.EndObject();
    }
    json.EndObject();
    json.EndObject();
}

}  // namespace

void WriteEstimateMembers(JsonWriter& json, const DesignRun& run) {
    const LossReport& losses = run.losses;
    json.Key("losses");
    json.BeginObject();
    json.Key("inductor_resistance");
    if (losses.inductorResistance) {
        WriteJsonValue(json, *losses.inductorResistance);
    } else {
        json.Null();
    }
    WriteEnds(json, losses.given, Currents::Write);
    json.Key("typical_vsat");
    if (losses.atTypicalVsat && losses.typicalVsat) {
        json.BeginObject();
        json.Key("Vsat");
        WriteJsonValue(json, *losses.typicalVsat);
        WriteEnds(json, *losses.atTypicalVsat, Currents::Leave);
        json.EndObject();
    } else {
        json.Null();
    }
    json.EndObject();

    json.Key("input_capacitor");
    json.BeginObject();
    json.Key("ripple_fraction");
    WriteJsonValue(json, run.inputCapacitor.rippleFraction);
    json.Key("at_vin_min");
    WriteInputCapacitor(json, run.inputCapacitor.atVinMin);
    json.Key("at_vin_max");
    WriteInputCapacitor(json, run.inputCapacitor.atVinMax);
    json.EndObject();
}

void WriteWaveformsMember(JsonWriter& json, Topology /*topology*/, const DesignRun& run) {
    const DesignWaveforms& waveforms = run.waveforms.value();
    json.Key("waveforms");
    json.BeginObject();
    json.Key("at_vin_min");
    WriteWaveforms(json, waveforms.atVinMin);
    json.Key("at_vin_max");
    WriteWaveforms(json, waveforms.atVinMax);
    json.EndObject();
}

}  // namespace corvalen
