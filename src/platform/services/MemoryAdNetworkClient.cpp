/*
 * Imitates an ad network by queuing answers. Each operation records its call, settles its outcome
 * from the switches as they stand at that moment, and queues a closure that Poll later runs in
 * order. A requested ad enters the loaded map only when its answer runs, so Show can find it only
 * after that Poll.
 */
#include "platform/services/MemoryAdNetworkClient.h"

namespace tuvelo {

void MemoryAdNetworkClient::Initialize(const std::string&, std::function<void(std::string)> started,
                                       Failed failed) {
    calls.push_back({"initialize", "", _consent});
    const bool fails = startFails;
    _answers.push_back([started, failed, fails] {
        if (fails)
            failed({AdError::Network, "connection refused"});
        else
            started("started");
    });
}

void MemoryAdNetworkClient::Request(AdFormat format, const std::string& placementID,
                                    std::function<void(const AdRecord&)> loaded, Failed failed) {
    calls.push_back({"request", placementID, _consent});
    if (noFill) {
        _answers.push_back([failed] { failed({AdError::NoFill, "no fill"}); });
        return;
    }
    AdRecord record;
    record.format = format;
    record.placementID = placementID;
    record.responseID = "r" + std::to_string(_nextResponse++);
    record.creative.text = creativeText;
    _answers.push_back([this, record, loaded] {
        _loaded[record.responseID] = record;
        loaded(record);
    });
}

void MemoryAdNetworkClient::Show(const std::string& responseID, AdShowCallbacks callbacks) {
    calls.push_back({"show", responseID, _consent});
    const auto it = _loaded.find(responseID);
    // An unknown ID answers NotLoaded even while showFails is set. A show failed by the switch
    // leaves its ad loaded, so the same ID can be shown later.
    if (it == _loaded.end() || showFails) {
        const AdError error = it == _loaded.end()
                                  ? AdError{AdError::NotLoaded, "no loaded ad has this response ID"}
                                  : AdError{AdError::ShowFailed, "show failed"};
        _answers.push_back([callbacks, error] {
            if (callbacks.failed)
                callbacks.failed(error);
        });
        return;
    }
    AdRecord record = it->second;
    // Erased now rather than at Poll, so a second Show of the same ID answers NotLoaded even
    // within the same frame.
    _loaded.erase(it);
    _answers.push_back([this, record, callbacks] { Present(record, callbacks); });
}

void MemoryAdNetworkClient::Poll() {
    std::vector<std::function<void()>> answers;
    // A callback may call the client again: what it queues goes into the emptied member and waits
    // for the next Poll, leaving this loop's iterators valid.
    answers.swap(_answers);
    for (auto& answer : answers)
        answer();
}

int MemoryAdNetworkClient::Count(const std::string& operation, const std::string& argument) const {
    int count = 0;
    for (const Call& call : calls) {
        if (call.operation == operation && (argument.empty() || call.argument == argument))
            ++count;
    }
    return count;
}

}  // namespace tuvelo
