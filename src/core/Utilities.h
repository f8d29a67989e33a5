#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/lists/ListPlayer.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/services/OsServices.h"

namespace tuvelo {

class Component;
class GameObject;
class Transform;

/// The small shared helpers of the game: random draws on the shared generator, list sizing,
/// number tests, positions as text, pointer tests, renderer switches, pause, vibration and the
/// connectivity test.
class Utilities {
public:
    // Random draws.
    static bool GenerateRandomBool();
    static std::vector<int> GenerateRandomList(int count);
    /// first, first + step, ... below `last`, in random order. A step of 0 or less gives nothing
    /// (logged), since it would never reach `last`.
    static std::vector<int> GenerateRandomList(int first, int last, int step);
    template <typename List>
    static int GetRandomIndex(const List& list) {
        return Random::Range(0, static_cast<int>(list.size()));
    }
    template <typename T>
    static int GetRandomIndex(const ListPlayer<T>& list) {
        return Random::Range(0, list.Count());
    }
    /// Each coordinate from -1 to 1.
    static Vector3 GetRandomVector3();
    /// Each coordinate between the two vectors' coordinates.
    static Vector3 GetRandom(Vector3 min, Vector3 max);

    // Lists and texts.
    template <typename T>
    static void RemoveFromLast(std::vector<T>& list, int count) {
        while (!list.empty() && static_cast<int>(list.size()) > count) {
            list.pop_back();
        }
    }
    template <typename T>
    static void RemoveFromLast(ListPlayer<T>& list, int count) {
        while (list.Count() > 0 && list.Count() > count) {
            list.RemoveAt(list.Count() - 1);
        }
    }
    template <typename T>
    static void SetListSize(std::vector<T>& list, int count, const T& defaultValue) {
        RemoveFromLast(list, count);
        while (static_cast<int>(list.size()) < count) {
            list.push_back(defaultValue);
        }
    }
    template <typename T>
    static void SetListSize(std::vector<T>& list, int count,
                            const std::function<T()>& valueGenerator) {
        RemoveFromLast(list, count);
        while (static_cast<int>(list.size()) < count) {
            list.push_back(valueGenerator());
        }
    }
    template <typename T>
    static void SetListSize(ListPlayer<T>& list, int count, const T& defaultValue) {
        RemoveFromLast(list, count);
        while (list.Count() < count) {
            list.Add(defaultValue);
        }
    }
    /// The text less its last character; "" stays "".
    static std::string GetWithoutLastChar(std::string_view str);

    /// Whether the type can hold "none": pointers, smart pointers, optionals, functions.
    template <typename T>
    static constexpr bool IsNullable() {
        using U = std::remove_cvref_t<T>;
        return std::is_pointer_v<U> || std::is_null_pointer_v<U> || IsNullableWrapper<U>::value;
    }
    /// True for a value of a nullable type (a none included).
    template <typename T>
    static constexpr bool IsNullable(const T&) {
        return IsNullable<T>();
    }

    // Numbers and positions.
    template <typename N>
    static bool IsNmuberBetween(N low, N number, N high, bool orEqualLow, bool orEqualHigh) {
        const bool aboveLow = low < number || (orEqualLow && low == number);
        const bool belowHigh = number < high || (orEqualHigh && number == high);
        return aboveLow && belowHigh;
    }
    static Vector2 RemoveZ(Vector3 vector);
    /// "x,y,z", each in the invariant form ("." as decimal mark), whatever the locale.
    static std::string SerializeVector3(Vector3 vector3);
    /// Reads the first three pieces between "," as invariant floats; the zero vector when there
    /// are fewer than three or one is not a number. Never fails.
    static Vector3 DeserializeVector3(std::string_view serializedData);

    // Engine and device.
    /// The mouse is over a widget, or the first touch is over one while some widget holds the
    /// selection. Taps that answer true belong to the user interface, not to the scene.
    static bool IsPointerOverSceneObject();
    static bool IsMouseOverUIElement();
    static bool IsTouchOverUIElement(int fingerId);
    static bool IsNoUIElementSelected();
    /// Switches the renderers of the object on or off; the recursive form does its descendants
    /// too, depth first.
    static void RendererSwitch(GameObject& object, bool enable);
    static void RendererSwitch(Transform& transform, bool enable);
    static void RendererSwitchRecursive(GameObject& object, bool enable);
    static void RendererSwitchRecursive(Transform& transform, bool enable);
    /// Time scale 0 when true, 1 when false, on the active scene.
    static void Pause(bool pauseState);
    /// Asks the device to vibrate while the saved vibration switch is on (or before there is
    /// a saved game); every request is announced on `OnVibrationRequest`, allowed or not.
    static void Vibrate(std::int64_t milliseconds);
    /// Raised with the duration and whether the vibration switch let the request through.
    static Event<std::int64_t, bool> OnVibrationRequest;

    /// Opens the store's page of this game; "" when it opened, else the failure's message.
    static std::string OpenStorePage(const StorePage& page);

    // Connectivity. The plain forms wait for the network (up to the request's 10 s): never
    /// call them from the frame; the game uses the forms that answer on a later frame.
    /// With a status from 200 to 298, the first 80 characters of the body padded with zero
    /// characters; "" for any other status and any failure.
    static std::string GetHtmlFromUri(std::string_view resource);
    /// Fetches the configured page; present only when its text holds the configured marker.
    static bool CheckInternetConnection();
    /// The request off the main thread; `onAnswer` runs on the main thread in the frame after
    /// the answer came, as a routine of `owner` (so not at all once `owner` stops).
    static void GetHtmlFromUri(Component& owner, std::string resource,
                               std::function<void(const std::string&)> onAnswer);
    static void CheckInternetConnection(Component& owner, std::function<void(bool)> onAnswer);

    // Wiring done by the scene assembly; none of these is owned.
    static void SetOsServices(OsServices* services);
    /// Answers whether some widget holds the selection (a pressed button, a focused field).
    static void SetSelectionQuery(std::function<bool()> anyElementSelected);
    static void SetConnectivityCheck(std::optional<ConnectivityCheck> check);

private:
    template <typename U>
    struct IsNullableWrapper : std::false_type {};
    template <typename U>
    struct IsNullableWrapper<std::optional<U>> : std::true_type {};
    template <typename U, typename D>
    struct IsNullableWrapper<std::unique_ptr<U, D>> : std::true_type {};
    template <typename U>
    struct IsNullableWrapper<std::shared_ptr<U>> : std::true_type {};
    template <typename U>
    struct IsNullableWrapper<std::function<U>> : std::true_type {};
};

}  // namespace tuvelo
