#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/HttpTransfer.h"

namespace tuvelo {

/// Runs HTTP exchanges on worker threads and hands each answer back on the thread that calls
/// `Poll` (the main thread, once a frame), so a frame never waits on the network. Dropping the
/// worker cancels what is in flight; answers not yet polled are dropped with it.
class HttpWorker {
public:
    using Done = std::function<void(HttpResponse)>;

    explicit HttpWorker(int threads = 4);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Queues `request`; `done` runs inside a later `Poll`.
    void Submit(HttpRequest request, Done done);
    /// Hands `response` to `done` at the next `Poll`, without a transfer: an answer known at
    /// once still comes on a later frame, as the network's do.
    void Answer(HttpResponse response, Done done);
    /// Runs the callbacks of every answer that has come; returns how many ran.
    int Poll();
    /// Exchanges submitted whose answers have not been polled yet.
    int Pending() const;

private:
    struct Job {
        HttpRequest request;
        Done done;
    };
    struct Answered {
        HttpResponse response;
        Done done;
    };

    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<Answered> _answers;
    int _pending = 0;
    std::atomic<bool> _stopping{false};
    std::vector<std::thread> _threads;
};

}  // namespace tuvelo
