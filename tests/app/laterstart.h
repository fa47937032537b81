// A later start's request to the running instance, made from a thread of its own as another
// process would make it: the request waits for the running instance's answer, which this
// thread's event loop gives meanwhile.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <future>
#include <utility>

namespace quendrel::test {

template <typename Request>
auto fromlaterstart(Request request) {
    auto result = std::async(std::launch::async, std::move(request));
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

}  // namespace quendrel::test
