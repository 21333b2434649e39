#pragma once

// The lists a state struct owns sit behind pointers (the readers and answers fill them in
// place). A struct that owns lists names them once in a static forEachList(a, b, f) that calls
// f(a.list, b.list) for each; these helpers build its reset and release from that.
namespace StateLists {

template <typename T>
void renew(T *&list)
{
    if (list)
        list->clear();
    else
        list = new T;
}

template <typename T>
void dispose(T *&list)
{
    delete list;
    list = nullptr;
}

// The member initialisers are the start values; the lists are made on the first reset and
// emptied on later ones, so a pointer taken to one stays valid.
template <typename State>
void reset(State &state)
{
    State fresh;
    State::forEachList(state, fresh, [](auto *&mine, auto *&start) {
        start = mine;
        mine = nullptr;
    });
    state = fresh;
    State::forEachList(state, state, [](auto *&list, auto *&) { renew(list); });
}

template <typename State>
void release(State &state)
{
    State::forEachList(state, state, [](auto *&list, auto *&) { dispose(list); });
}

} // namespace StateLists
