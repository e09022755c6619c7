/*
 * Runs a thread with a GLib main context of its own and executes functions on it, at once or after
 * a delay. Work waits in the context until run() dispatches it.
 */
#include "EdsMainLoop.h"

#include <platform/eventstore/ics/LibicalLock.h>

namespace platform {

namespace {

    gboolean runOnce(gpointer data)
    {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
    }

    // GLib calls this when the source is destroyed, so the function is freed whether it ran or was
    // cancelled.
    void deleteWork(gpointer data) { delete static_cast<std::function<void()>*>(data); }

} // namespace

EdsMainLoop::EdsMainLoop()
    : context_(g_main_context_new())
    , thread_([this] { run(); })
{
}

EdsMainLoop::~EdsMainLoop()
{
    // Stopping is itself queued work: it wakes an iteration that is blocked waiting, which setting
    // the flag from here would not.
    invoke([this] { running_ = false; });
    thread_.join();
    g_main_context_unref(context_);
}

void EdsMainLoop::invoke(std::function<void()> work)
{
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, runOnce, new std::function<void()>(std::move(work)), deleteWork);
    g_source_attach(source, context_);
    g_source_unref(source);
}

unsigned EdsMainLoop::after(unsigned seconds, std::function<void()> work)
{
    GSource* source = g_timeout_source_new_seconds(seconds);
    g_source_set_callback(source, runOnce, new std::function<void()>(std::move(work)), deleteWork);
    const unsigned id = g_source_attach(source, context_);
    g_source_unref(source);
    return id;
}

void EdsMainLoop::cancel(unsigned source)
{
    // Ids are valid only within this context, so the source is looked up here and not in the
    // default one.
    if (GSource* found = g_main_context_find_source_by_id(context_, source))
        g_source_destroy(found);
}

void EdsMainLoop::run()
{
    g_main_context_acquire(context_);
    g_main_context_push_thread_default(context_);
    LibicalLock::prepare();
    while (running_)
        g_main_context_iteration(context_, TRUE);
    g_main_context_pop_thread_default(context_);
    g_main_context_release(context_);
}

} // namespace platform
