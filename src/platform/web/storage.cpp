// The shared files in the browser: kept in its storage for the page's address (IndexedDB, the
// saves' folder that page.js mounts), which every tab of the game shares. A read brings the file
// up to date from the storage first, so a tab shows what another one saved since it opened. A
// save takes the lock named after the file that the other tabs' saves take (the Web Locks API),
// brings the file up to date, then ranks and replaces it as on a desktop, whose flushes write it
// through to the storage, and lets the lock go. When the storage does not answer in a short time,
// a read takes the tab's own copy, a save is not made, and the page's notice says that the table
// is not kept; a tab whose storage could not be opened when it started opens it at its
// next read or save. The tab lets go of the storage whenever another one asks to delete it, so a
// deletion the player asked for ("clear site data") is never held up by an open tab.
#include <emscripten.h>

#include "platform/linux/native_files.h"
#include "platform/linux/paths.h"

namespace {

// The page's side, kept on Module: the lock held, and the storage reached or not.
EM_JS(void, storage_prepare, (), {
    var folder = '/saved';
    var waitMs = 2000;
    // A promise, or false once `ms` have passed.
    var within = function (ms, promise) {
        var late = new Promise(function (done) { setTimeout(function () { done(false); }, ms); });
        return Promise.race([promise, late]);
    };
    var letGoWhenAsked = function (db) {
        if (!db || db.onversionchange) return;
        db.onversionchange = function () {
            db.close();
            if (IDBFS.dbs[folder] === db) delete IDBFS.dbs[folder];
        };
    };
    var saves = {
        release: null,
        syncing: null,
        connecting: null,
        mounted: function () {
            try {
                return FS.isMountpoint(FS.lookupPath(folder, { follow_mount: false }).node);
            } catch (e) {
                return false;
            }
        },
        // The storage's connection, opened now if the page's start could not; false when it does
        // not answer in time (the request stays, and a later call finds what it brought).
        connect: function () {
            if (typeof indexedDB === 'undefined' || typeof IDBFS === 'undefined')
                return Promise.resolve(false);
            if (IDBFS.dbs[folder]) return Promise.resolve(true);
            if (!saves.connecting) {
                saves.connecting = new Promise(function (done) {
                    IDBFS.getDB(folder, function (error) {
                        saves.connecting = null;
                        done(!error);
                    });
                });
            }
            return within(waitMs, saves.connecting);
        },
        // One exchange with the storage at a time: one that did not end in time is waited for
        // by the next, which fails as long as it lasts.
        sync: function (populate) {
            var run = function () {
                return new Promise(function (done) {
                    FS.syncfs(populate, function (error) { done(!error); });
                });
            };
            var previous = saves.syncing || Promise.resolve(true);
            var mine = previous.then(run);
            saves.syncing = mine;
            mine.then(function () { if (saves.syncing === mine) saves.syncing = null; });
            return within(waitMs, mine);
        },
        // The saves' folder as the storage holds it now; false, and the page says so, when the
        // storage does not answer.
        refresh: async function () {
            var reached = await saves.connect();
            if (reached && !saves.mounted()) FS.mount(IDBFS, {}, folder);
            reached = reached && await saves.sync(true);
            letGoWhenAsked(IDBFS.dbs[folder]);
            saves.note(!reached);
            return reached;
        },
        lock: function () {
            if (!navigator.locks) return Promise.resolve(true);
            return new Promise(function (granted) {
                var abort = new AbortController();
                var timer = setTimeout(function () { abort.abort(); }, waitMs);
                navigator.locks.request('gallery ' + folder, { signal: abort.signal }, function () {
                    clearTimeout(timer);
                    granted(true);
                    return new Promise(function (release) { saves.release = release; });
                }).catch(function () { granted(false); });
            });
        },
        unlock: function () {
            if (saves.release) saves.release();
            saves.release = null;
        },
        // Said in the page's notice, which also says at the start when the storage is refused;
        // taken back once the storage answers again.
        noted: false,
        note: function (shown) {
            var notice = document.getElementById('notice');
            if (!notice) return;
            if (shown) {
                notice.textContent = "The browser's storage for this page does not answer: " +
                    'the high scores are not being kept.';
                notice.hidden = false;
                saves.noted = true;
            } else if (saves.noted || (typeof Page !== 'undefined' && Page.storageKept === false)) {
                notice.hidden = true;
                saves.noted = false;
                if (typeof Page !== 'undefined') Page.storageKept = true;
            }
        },
    };
    Module.sharedSaves = saves;
    // The connection the page's start opened, if any, lets go as well.
    letGoWhenAsked(typeof IDBFS !== 'undefined' && IDBFS.dbs[folder]);
});

EM_ASYNC_JS(int, storage_refresh, (), { return (await Module.sharedSaves.refresh()) ? 1 : 0; });
EM_ASYNC_JS(int, storage_lock, (), { return (await Module.sharedSaves.lock()) ? 1 : 0; });
EM_JS(void, storage_unlock, (), { Module.sharedSaves.unlock(); });

[[maybe_unused]] const bool prepared = (storage_prepare(), true);

}  // namespace

namespace sys {

bool readSharedFile(const char* path, FileKind kind, std::vector<uint8_t>& out) {
    storage_refresh();
    return readNativeFile(resolvePath(path), kind, out);
}

bool updateSharedFile(const char* path, FileKind kind, const FileUpdate& update) {
    if (!storage_lock()) return false;
    const bool saved = storage_refresh() && updateNativeFile(resolvePath(path), kind, update);
    storage_unlock();
    return saved;
}

}  // namespace sys
