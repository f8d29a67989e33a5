#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace tuvelo {

enum class MeshKind { Box, Quad, Custom };

/// Triangles in the object's own space; `triangles` holds three vertex indices per triangle,
/// clockwise seen from the front.
struct Mesh {
    MeshKind kind = MeshKind::Custom;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    /// A cube of side 1 around the origin.
    static Mesh Box();
    /// A square of side 1 around the origin in the xy plane, facing -z.
    static Mesh Quad();
    /// Empty when every triangle is whole and names vertices that exist, else what is wrong.
    std::string Validate() const;
};

}  // namespace tuvelo
