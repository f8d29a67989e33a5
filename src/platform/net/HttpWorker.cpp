#include "platform/net/HttpWorker.h"

#include "platform/net/NetModule.h"

namespace tuvelo {

HttpWorker::HttpWorker(int threads) {
    for (int i = 0; i < threads; ++i) {
        _threads.emplace_back([this, i] {
            // The web library takes milliseconds to load: begun now, beside the rest of the
            // start, it is ready for the first exchange and never holds up a quick exit.
            if (i == 0)
                OpenNetModule();
            Run();
        });
    }
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void HttpWorker::Submit(HttpRequest request, Done done) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(request), std::move(done)});
        ++_pending;
    }
    _wake.notify_one();
}

void HttpWorker::Answer(HttpResponse response, Done done) {
    std::lock_guard lock(_mutex);
    _answers.push_back({std::move(response), std::move(done)});
    ++_pending;
}

int HttpWorker::Poll() {
    std::vector<Answered> answers;
    {
        std::lock_guard lock(_mutex);
        answers.swap(_answers);
        _pending -= static_cast<int>(answers.size());
    }
    // Outside the lock: a callback may submit the next exchange.
    for (Answered& answer : answers) {
        if (answer.done)
            answer.done(std::move(answer.response));
    }
    return static_cast<int>(answers.size());
}

int HttpWorker::Pending() const {
    std::lock_guard lock(_mutex);
    return _pending;
}

void HttpWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping)
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        HttpResponse response = PerformHttp(job.request, _stopping);
        std::lock_guard lock(_mutex);
        if (!_stopping)
            _answers.push_back({std::move(response), std::move(job.done)});
    }
}

}  // namespace tuvelo
