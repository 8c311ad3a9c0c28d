// The rays of the exact head waves: plane interfaces, the model they bound, and a ray's path
// down from the surface, shared by the waves' lines and by the rule of where they arrive.
// Positions are (x along the spread from end A, z depth below the surface).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "state/program_state.h"

namespace quentaro::exact_rays {

struct Vector {
    double x = 0.0;
    double z = 0.0;
};

inline Vector operator+(Vector a, Vector b) {
    return {a.x + b.x, a.z + b.z};
}
inline Vector operator-(Vector a, Vector b) {
    return {a.x - b.x, a.z - b.z};
}
inline Vector operator*(double factor, Vector a) {
    return {factor * a.x, factor * a.z};
}
inline double dot(Vector a, Vector b) {
    return a.x * b.x + a.z * b.z;
}

// A plane interface: a point on it below end A, its unit tangent toward end B and its unit
// normal pointing down.
struct Interface {
    Vector throughA;
    Vector tangent;
    Vector normal;
};

// The model with layers and interfaces numbered from 1 as in the formulas; interface 0 is the
// surface.
struct Earth {
    std::span<const double> velocities;
    std::span<const std::array<double, 2>> thicknesses;
    double spreadLength;
    std::span<const double> receivers;  // the geophones' distances from end A
    std::vector<Interface> interfaces;

    std::size_t layerCount() const { return velocities.size(); }
    double velocity(std::size_t layer) const { return velocities[layer - 1]; }
    double thickness(std::size_t layer, End end) const { return thicknesses[layer - 1][end]; }
};

// One ray of a head wave from the interface it runs along up to the surface: its unit
// direction in each layer it crosses, [layer] for layers 1 to the wave's layer - 1.
struct RisingRay {
    std::string name;
    std::vector<Vector> direction;
    std::string failure;  // why the ray cannot reach the surface; empty when it does
};

// A ray's way from a point of the surface down to the interface its wave runs along, through
// the layers above it: point[0] on the surface, point[j] on interface j, length[j] in layer j
// (signed: below 0 where the layer's base lies above its top along the ray).
struct Path {
    std::vector<Vector> point;
    std::vector<double> length;
    double time = 0.0;
    Vector onInterface() const { return point.back(); }
};

// "the surface" for 0, else "interface k".
std::string interfaceName(std::size_t index);

// From a point of the surface down the ray, reversed, to the interface the wave runs along.
// Lengths stay signed: the extrapolation to the shot point needs them where no real ray goes.
Path pathDown(const Earth& earth, const RisingRay& ray, Vector from);

}  // namespace quentaro::exact_rays
