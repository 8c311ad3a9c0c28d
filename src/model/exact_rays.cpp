// A ray's path down through plane interfaces, and the names of the interfaces in words.
#include "model/exact_rays.h"

namespace quentaro::exact_rays {

std::string interfaceName(std::size_t index) {
    return index == 0 ? "the surface" : "interface " + std::to_string(index);
}

Path pathDown(const Earth& earth, const RisingRay& ray, Vector from) {
    Path path;
    path.point.reserve(ray.direction.size());
    path.length.reserve(ray.direction.size());
    path.point.push_back(from);
    // Layers count from 1, so this entry only fills index 0 and keeps length[j] in step with layer
    // j.
    path.length.push_back(0.0);
    for (std::size_t layer = 1; layer < ray.direction.size(); ++layer) {
        const Interface& base = earth.interfaces[layer];
        const Vector down = -1.0 * ray.direction[layer];
        const Vector at = path.point.back();
        // Solves dot(normal, at + length * down - throughA) = 0: from z = 0 to a level base at z =
        // 10 with down = (0.6, 0.8), 10 / 0.8 = 12.5.
        const double length = dot(base.normal, base.throughA - at) / dot(base.normal, down);
        path.point.push_back(at + length * down);
        path.length.push_back(length);
        // A negative length takes time off the sum.
        path.time += length / earth.velocity(layer);
    }
    return path;
}

}  // namespace quentaro::exact_rays
