// SPDX-License-Identifier: MIT
// Implements ranges.h: the fields' ranges, Vin(max)'s, and the one range test.
#include "core/converter/ranges.h"

#include "core/converter/chip_figures.h"

namespace corvalen {
namespace {

ParamRange VoutRange(Topology topology, double vin) {
    switch (topology) {
        case Topology::StepDown:
            return {3.0, vin};
        case Topology::StepUp:
            return {vin, 35.0};
        case Topology::Inverter:
            break;
    }
    return {-35.0, -3.0};
}

}  // namespace

bool InRange(double value, const ParamRange& range) {
    return (!range.lower || value >= *range.lower) && (!range.upper || value <= *range.upper);
}

ParamRange VinMaxRange(double vin) { return {vin, kSupplyMax}; }

ParamRange RangeOf(Topology topology, ParamField field, double vin) {
    switch (field) {
        case ParamField::Vin:
            return {3.0, 35.0};
        case ParamField::Vout:
            return VoutRange(topology, vin);
        case ParamField::Vrip:
            return {10.0, 500.0};
        case ParamField::VF:
        case ParamField::Vsat:
            return {0.0, 1.0};
        case ParamField::CT:
            return {100.0, 10000.0};
        case ParamField::Io:
            return {50.0, 3000.0};
        case ParamField::R1:
            break;
    }
    return {0.1, 1000.0};
}

}  // namespace corvalen
