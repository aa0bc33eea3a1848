// Runs inside lanecats.js before the game starts: claims the save for this tab (one tab plays
// at a time, as one copy does on desktop) and reads every record from IndexedDB, so the game's
// synchronous open finds them in Module.laneCatsSave. Writes come back through save.write, one
// transaction per batch. indexed_db_save_backend.cpp is the other half.
(function () {
  const save = {
    state: 0,        // 0 no save to be had (error says why), 1 open, 2 another tab holds it
    records: null,   // JSON [[key, type, value], ...] until the game takes it
    error: null,     // why the last step failed
    failure: null,   // why a transaction the game thought written was lost
    pending: 0,      // transactions not finished yet
    written: 0,      // transactions finished
    db: null,
    release: null,   // lets go of the tab's claim
  };
  Module.laneCatsSave = save;

  function load(done) {
    let request;
    try {
      request = indexedDB.open('lanecats', 1);
    } catch (e) {
      save.error = 'the browser keeps no save for this page (' + e.message + ')';
      done();
      return;
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore('save');
    };
    request.onerror = function () {
      save.error = 'the browser keeps no save for this page (' + (request.error ? request.error.message : 'no reason given') + ')';
      done();
    };
    request.onsuccess = function () {
      const db = request.result;
      const rows = [];
      let tx;
      try {
        tx = db.transaction('save', 'readonly');
      } catch (e) {
        save.error = 'the save could not be read (' + e.message + ')';
        done();
        return;
      }
      const cursor = tx.objectStore('save').openCursor();
      cursor.onsuccess = function () {
        const c = cursor.result;
        if (!c) return;
        const v = c.value;
        rows.push([c.key, v ? v.t : null, v ? v.v : null]);
        c.continue();
      };
      tx.oncomplete = function () {
        db.onclose = function () {
          save.db = null;
          save.error = 'the browser closed the save';
        };
        db.onversionchange = function () {
          db.close();
          save.db = null;
          save.error = 'a newer page took over the save';
        };
        save.db = db;
        save.records = JSON.stringify(rows);
        save.state = 1;
        done();
      };
      tx.onabort = function () {
        save.error = 'the save could not be read (' + (tx.error ? tx.error.message : 'aborted') + ')';
        done();
      };
    };
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    addRunDependency('lanecats-save');
    let settled = false;
    const done = function () {
      if (settled) return;
      settled = true;
      removeRunDependency('lanecats-save');
    };
    // Ask the browser not to clear the save when space runs short; it may say no.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    if (!navigator.locks || !navigator.locks.request) {
      load(done);
      return;
    }
    // A reloading tab lets go of its claim as it unloads, so waiting a few seconds covers that.
    const options = typeof AbortSignal !== 'undefined' && AbortSignal.timeout ? { signal: AbortSignal.timeout(5000) } : {};
    navigator.locks.request('lanecats-save', options, function () {
      load(done);
      return new Promise(function (resolve) {
        save.release = resolve;
      });
    }).catch(function (e) {
      if (settled) return;
      if (e && (e.name === 'AbortError' || e.name === 'TimeoutError')) {
        save.state = 2;
        done();
      } else {
        load(done);  // no working locks here: play without the claim
      }
    });
  });

  // One batch {clear, ops: [[key, type, value] | [key]]} as one transaction. 1 when queued.
  save.write = function (text, durable) {
    if (!save.db) {
      save.error = save.error || 'the save is not open';
      return 0;
    }
    let tx;
    try {
      const batch = JSON.parse(text);
      tx = save.db.transaction('save', 'readwrite', { durability: durable ? 'strict' : 'relaxed' });
      const store = tx.objectStore('save');
      if (batch.clear) store.clear();
      for (const op of batch.ops) {
        if (op.length === 1) store.delete(op[0]);
        else store.put({ t: op[1], v: op[2] }, op[0]);
      }
    } catch (e) {
      if (tx) {
        tx.onabort = null;
        try { tx.abort(); } catch (ignored) {}
      }
      save.error = 'the browser refused the write (' + e.message + ')';
      return 0;
    }
    save.pending++;
    tx.oncomplete = function () {
      save.pending--;
      save.written++;
    };
    tx.onabort = function () {
      save.pending--;
      save.failure = tx.error ? tx.error.message : 'the write was aborted';
    };
    return 1;
  };

  save.close = function () {
    if (save.db) save.db.close();
    save.db = null;
    if (save.release) save.release();
    save.release = null;
  };
})();
