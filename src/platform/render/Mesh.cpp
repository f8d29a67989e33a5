#include "platform/render/Mesh.h"

namespace tuvelo {
namespace {

/// The texture's place of each triangle corner of a face of a box or quad around the origin:
/// the corner's two coordinates across the face, from -0.5..0.5 to 0..1, v down.
void MapFaces(Mesh& m) {
    m.uv.clear();
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const Vector3 a = m.vertices[static_cast<std::size_t>(m.triangles[i])];
        const Vector3 b = m.vertices[static_cast<std::size_t>(m.triangles[i + 1])];
        const Vector3 c = m.vertices[static_cast<std::size_t>(m.triangles[i + 2])];
        // The face's own axis is the one its three corners share.
        const bool alongX = a.x == b.x && b.x == c.x;
        const bool alongY = !alongX && a.y == b.y && b.y == c.y;
        for (const Vector3& v : {a, b, c}) {
            const float u = alongX ? v.z : v.x;
            const float w = alongY ? v.z : v.y;
            m.uv.push_back({u + 0.5f, 0.5f - w});
        }
    }
}

}  // namespace

Mesh Mesh::Box() {
    Mesh m;
    m.kind = MeshKind::Box;
    // Corner i has x, y, z = +0.5 where bit 0, 1, 2 of i is set.
    for (int i = 0; i < 8; ++i) {
        m.vertices.push_back(
            {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    m.triangles = {0, 2, 3, 0, 3, 1,   // -z
                   4, 5, 7, 4, 7, 6,   // +z
                   0, 4, 6, 0, 6, 2,   // -x
                   1, 3, 7, 1, 7, 5,   // +x
                   0, 1, 5, 0, 5, 4,   // -y
                   2, 6, 7, 2, 7, 3};  // +y
    MapFaces(m);
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    m.kind = MeshKind::Quad;
    m.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    m.triangles = {0, 2, 3, 0, 3, 1};
    MapFaces(m);
    return m;
}

std::string Mesh::Validate() const {
    if (triangles.size() % 3 != 0) {
        return "mesh has " + std::to_string(triangles.size()) +
               " triangle indices, which is not a multiple of 3";
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const int v = triangles[i];
        if (v < 0 || static_cast<std::size_t>(v) >= vertices.size()) {
            return "mesh triangle index " + std::to_string(i) + " is " + std::to_string(v) +
                   ", outside the " + std::to_string(vertices.size()) + " vertices";
        }
    }
    if (!uv.empty() && uv.size() != triangles.size()) {
        return "mesh has " + std::to_string(uv.size()) + " texture points for " +
               std::to_string(triangles.size()) + " triangle indices";
    }
    return {};
}

}  // namespace tuvelo
