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
    /// Where a material's texture lies on the mesh: one point per entry of `triangles` (0..1, u
    /// to the right and v down the picture), so a corner shared by faces can take each face's
    /// own place in the texture. Empty: the mesh takes no texture.
    std::vector<Vector2> uv;

    /// A cube of side 1 around the origin; each face shows the whole texture.
    static Mesh Box();
    /// A square of side 1 around the origin in the xy plane, facing -z, showing the whole
    /// texture upright.
    static Mesh Quad();
    /// Empty when every triangle is whole and names vertices that exist, else what is wrong.
    std::string Validate() const;
};

}  // namespace tuvelo
