/*
 * Gives the game its shared static helpers, with the few that depend on the outside reading one
 * Wiring record at call time. The setters at the end fill that record; until they run, the device
 * and network calls take a fallback path instead of using a null service. Pointer tests fetch the
 * input system of the active scene on each call and answer false without one. The routine form of
 * the connectivity test builds on the routine form of GetHtmlFromUri, whose answer arrives through
 * DeliverAnswer.
 */
#include "core/Utilities.h"

#include <utility>

#include "core/GameManager.h"
#include "core/utilities/InvariantNumber.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Statics.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace tuvelo {

namespace {

struct Wiring {
    OsServices* os = nullptr;
    std::function<bool()> anyElementSelected;
    std::optional<ConnectivityCheck> connectivity;
};

// The record is a local static, built on first use, so calls made during static initialization
// also find it constructed.
Wiring& Wired() {
    static Wiring wiring;
    return wiring;
}

// Replacing the whole record drops the service pointer, the query and the check together, so the
// setters have to be called again afterwards.
StaticReset gReset{[] {
    Wired() = Wiring{};
    Utilities::OnVibrationRequest.Clear();
}};

const Input* ActiveInput() {
    Scene* scene = Scene::Active();
    return scene ? scene->GetSystem<Input>() : nullptr;
}

}  // namespace

bool Utilities::GenerateRandomBool() {
    // The upper bound of the integer draw is exclusive, so this draws 0 or 1.
    return Random::Range(0, 2) == 0;
}

std::vector<int> Utilities::GenerateRandomList(int count) {
    return GenerateRandomList(0, count, 1);
}

std::vector<int> Utilities::GenerateRandomList(int first, int last, int step) {
    std::vector<int> values;
    if (step <= 0) {
        Log::Error("GenerateRandomList: step " + std::to_string(step) +
                   " never reaches the end; no list made");
        return values;
    }
    // With first 2, last 9 and step 3 this gives 2, 5, 8. The wide counter lets the last addition
    // pass the int range without overflow, while each stored value is still below `last` and fits
    // an int.
    for (long long i = first; i < last; i += step) {
        values.push_back(static_cast<int>(i));
    }
    // The player must walk `values` by reference (the `true`), because the shuffle writes its
    // order back through it; a copy would leave `values` ascending.
    ListPlayer<int> player(values, true, false);
    player.Shuffle();
    return values;
}

Vector3 Utilities::GetRandomVector3() {
    // Separate statements fix the order in which the shared generator is used: x, then y, then z.
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    const float z = Random::Range(-1.0f, 1.0f);
    return {x, y, z};
}

Vector3 Utilities::GetRandom(Vector3 min, Vector3 max) {
    const float x = Random::Range(min.x, max.x);
    const float y = Random::Range(min.y, max.y);
    const float z = Random::Range(min.z, max.z);
    return {x, y, z};
}

std::string Utilities::GetWithoutLastChar(std::string_view str) {
    if (str.empty()) {
        return {};
    }
    return std::string(str.substr(0, str.size() - 1));
}

Vector2 Utilities::RemoveZ(Vector3 vector) {
    return {vector.x, vector.y};
}

std::string Utilities::SerializeVector3(Vector3 vector3) {
    return InvariantNumber::FormatFloat(vector3.x) + "," + InvariantNumber::FormatFloat(vector3.y) +
           "," + InvariantNumber::FormatFloat(vector3.z);
}

Vector3 Utilities::DeserializeVector3(std::string_view serializedData) {
    float coordinates[3] = {0, 0, 0};
    std::string_view rest = serializedData;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        // Only the third piece may lack a comma after it: "1,2" stops here at the second piece,
        // while "1,2,3,4" yields 1, 2, 3 and ignores the rest.
        if (comma == std::string_view::npos && i < 2) {
            return Vector3::Zero();
        }
        // Without a comma the length is npos, so the last piece takes all the remaining text.
        std::optional<float> value = InvariantNumber::ParseFloat(rest.substr(0, comma));
        if (!value) {
            return Vector3::Zero();
        }
        coordinates[i] = *value;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return {coordinates[0], coordinates[1], coordinates[2]};
}

bool Utilities::IsPointerOverSceneObject() {
    if (IsMouseOverUIElement()) {
        return true;
    }
    const Input* input = ActiveInput();
    if (input == nullptr || input->TouchCount() == 0) {
        return false;
    }
    // The double negative asks that some widget is selected. With no selection query set,
    // IsNoUIElementSelected answers true, so a touch does not count here.
    return IsTouchOverUIElement(input->GetTouch(0).fingerId) && !IsNoUIElementSelected();
}

bool Utilities::IsMouseOverUIElement() {
    const Input* input = ActiveInput();
    return input != nullptr && input->IsPointerOverUi();
}

bool Utilities::IsTouchOverUIElement(int fingerId) {
    const Input* input = ActiveInput();
    return input != nullptr && input->IsTouchOverUi(fingerId);
}

bool Utilities::IsNoUIElementSelected() {
    const auto& query = Wired().anyElementSelected;
    return !query || !query();
}

void Utilities::RendererSwitch(GameObject& object, bool enable) {
    if (Renderer* renderer = object.GetComponent<Renderer>()) {
        renderer->SetEnabled(enable);
    }
}

void Utilities::RendererSwitch(Transform& transform, bool enable) {
    RendererSwitch(transform.Object(), enable);
}

void Utilities::RendererSwitchRecursive(GameObject& object, bool enable) {
    // An object without a renderer is passed over, but its children are still visited.
    RendererSwitch(object, enable);
    for (GameObject* child : object.Children()) {
        RendererSwitchRecursive(*child, enable);
    }
}

void Utilities::RendererSwitchRecursive(Transform& transform, bool enable) {
    RendererSwitchRecursive(transform.Object(), enable);
}

void Utilities::Pause(bool pauseState) {
    Scene* scene = Scene::Active();
    if (scene == nullptr) {
        Log::Warning("Pause: no scene is running");
        return;
    }
    // Resuming sets the scale to 1; a different scale in force before the pause is not restored.
    scene->GetTime().timeScale = pauseState ? 0.0f : 1.0f;
}

Event<std::int64_t, bool> Utilities::OnVibrationRequest;

void Utilities::Vibrate(std::int64_t milliseconds) {
    const GameManager* manager = GameManager::Instance();
    const bool allowed = manager == nullptr || manager->GetGameStateView().VibrationOn;
    // Raised before both early returns, so listeners also hear of requests made without device
    // services. The flag reports the switch alone, not whether the device was asked.
    OnVibrationRequest.Raise(milliseconds, allowed);
    if (!allowed) {
        Log::InfoInEditor("Vibrate " + std::to_string(milliseconds) +
                          " ms: the vibration switch is off");
        return;
    }
    if (Wired().os == nullptr) {
        Log::InfoInEditor("Vibrate " + std::to_string(milliseconds) + " ms: no device services");
        return;
    }
    Wired().os->Vibrate(milliseconds);
}

std::string Utilities::OpenStorePage(const StorePage& page) {
    // An empty text would mean success to the caller, so a missing service must answer with a
    // message.
    if (Wired().os == nullptr)
        return "no device services";
    return Wired().os->OpenStorePage(page);
}

std::string Utilities::GetHtmlFromUri(std::string_view resource) {
    if (Wired().os == nullptr) {
        return {};
    }
    return Wired().os->GetHtmlFromUri(resource);
}

bool Utilities::CheckInternetConnection() {
    const auto& check = Wired().connectivity;
    if (!check || Wired().os == nullptr) {
        Log::Warning("CheckInternetConnection: no page to test is configured");
        return false;
    }
    // The qualifier is needed: inside the class the plain name finds the member functions, which
    // hide the free function.
    return tuvelo::CheckInternetConnection(*Wired().os, *check);
}

namespace {
// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once the caller has returned.
Routine DeliverAnswer(std::shared_ptr<WebAnswer> answer,
                      std::function<void(const std::string&)> onAnswer) {
    // A named awaiter: GCC 12 destroys a lambda temporary in a co_await expression twice.
    auto arrived = WaitUntil([answer] { return answer->ready.load(); });
    // `html` is read only after `ready` is seen set, since the request runs off the main thread.
    co_await arrived;
    if (onAnswer)
        onAnswer(answer->html);
}
}  // namespace

void Utilities::GetHtmlFromUri(Component& owner, std::string resource,
                               std::function<void(const std::string&)> onAnswer) {
    if (Wired().os == nullptr) {
        // An answer already marked ready goes through the same routine, so the callback is reached
        // the same way with or without services.
        auto none = std::make_shared<WebAnswer>();
        none->ready = true;
        owner.StartRoutine(DeliverAnswer(std::move(none), std::move(onAnswer)));
        return;
    }
    owner.StartRoutine(
        DeliverAnswer(Wired().os->GetHtmlFromUriAsync(std::move(resource)), std::move(onAnswer)));
}

void Utilities::CheckInternetConnection(Component& owner, std::function<void(bool)> onAnswer) {
    const auto& check = Wired().connectivity;
    if (!check) {
        Log::Warning("CheckInternetConnection: no page to test is configured");
        if (onAnswer)
            onAnswer(false);
        return;
    }
    // The marker is copied into the callback because `check` refers into the shared record, which
    // may be replaced or reset before the answer arrives.
    GetHtmlFromUri(
        owner, check->address,
        [marker = check->marker, onAnswer = std::move(onAnswer)](const std::string& html) {
            if (onAnswer)
                onAnswer(!html.empty() && html.find(marker) != std::string::npos);
        });
}

// The pointer is kept as given, so the services must outlive their use here or be replaced first;
// null brings back the fallbacks.
void Utilities::SetOsServices(OsServices* services) {
    Wired().os = services;
}

void Utilities::SetSelectionQuery(std::function<bool()> anyElementSelected) {
    Wired().anyElementSelected = std::move(anyElementSelected);
}

void Utilities::SetConnectivityCheck(std::optional<ConnectivityCheck> check) {
    Wired().connectivity = std::move(check);
}

}  // namespace tuvelo
