/*
 * Checks the matrices against known results: a transform's own mapping, the way back through the
 * inverse, and the depth range of a perspective projection.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Matrix4.h"

namespace tuvelo {
namespace {

TEST(Matrix4Test, TrsMatchesTheTransformAndInvertsBack) {
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    Transform& t = o->GetTransform();
    t.SetPosition({1, -2, 3});
    t.SetEulerAngles({30, 60, -45});
    t.SetLocalScale({2, 0.5f, 3});
    // The object has no parent, so its local scale is also its world scale and the matrix must
    // agree with TransformPoint.
    const Matrix4 m = Matrix4::TRS(t.Position(), t.Rotation(), t.LocalScale());
    const Matrix4 back = m.Inverse();
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-4, 0.5f, 7}}) {
        const Vector3 world = m.MultiplyPoint(p);
        const Vector3 expected = t.TransformPoint(p);
        EXPECT_NEAR(world.x, expected.x, 1e-4f);
        EXPECT_NEAR(world.y, expected.y, 1e-4f);
        EXPECT_NEAR(world.z, expected.z, 1e-4f);
        const Vector3 again = back.MultiplyPoint(world);
        EXPECT_NEAR(again.x, p.x, 1e-4f);
        EXPECT_NEAR(again.y, p.y, 1e-4f);
        EXPECT_NEAR(again.z, p.z, 1e-4f);
    }
    // A zero scale cannot be undone; the inverse falls back to identity and avoids a division by
    // zero.
    EXPECT_EQ(Matrix4::Scale({0, 1, 1}).Inverse().m, Matrix4::Identity().m);  // singular
}

TEST(Matrix4Test, PerspectiveMapsNearAndFarToTheEndsOfTheDepthRange) {
    const Matrix4 p = Matrix4::Perspective(60, 0.5625f, 0.3f, 1000);
    // Camera space looks down -z, so points ahead have negative z: near maps to -1, far to 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1, 1e-3f);
}

}  // namespace
}  // namespace tuvelo
