// The page side of the command bridge, run in the application's own pages before their scripts.
// The shell replaces the two placeholders before it injects this file.
(function () {
  'use strict';
  if (window.__KESTROVA_INTERNALS__) return;
  const KEY = '__KESTROVA_BRIDGE_KEY__';
  const PLATFORM = __KESTROVA_PLATFORM__;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.kestrova;
  if (!channel) return;
  const post = channel.postMessage.bind(channel);
  const listeners = new Map(); // event name -> Map(id -> handler)
  let nextId = 1;

  function errorText(e) {
    if (typeof e === 'string') return e;
    return e && e.message ? e.message : String(e);
  }

  function invoke(cmd, args) {
    let message;
    try {
      if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
        const bytes = args instanceof ArrayBuffer ? new Uint8Array(args)
          : new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
        message = JSON.stringify({ key: KEY, cmd: String(cmd), raw: Array.from(bytes) });
      } else {
        message = JSON.stringify({ key: KEY, cmd: String(cmd), args: args === undefined ? {} : args });
      }
    } catch (e) {
      return Promise.reject(errorText(e));
    }
    return post(message).then(
      (answer) => {
        const r = JSON.parse(answer);
        if (r.ok) return r.value;
        throw r.error;
      },
      (e) => { throw errorText(e); });
  }

  function listen(event, handler) {
    if (typeof handler !== 'function') throw new TypeError('listen needs a handler function');
    const name = String(event);
    const id = nextId++;
    if (!listeners.has(name)) listeners.set(name, new Map());
    listeners.get(name).set(id, handler);
    return function unlisten() {
      const set = listeners.get(name);
      if (set) set.delete(id);
    };
  }

  // Called by the shell (with its key) to deliver a native event to every listener.
  function deliver(key, event, payload) {
    if (key !== KEY) return;
    const set = listeners.get(event);
    if (!set) return;
    for (const handler of Array.from(set.values())) {
      try {
        handler(payload);
      } catch (e) {
        console.error('[kestrova] listener of ' + event + ' failed:', e);
      }
    }
  }

  const internals = Object.freeze({ invoke: invoke, listen: listen, __deliver: deliver });
  Object.defineProperty(window, '__KESTROVA_INTERNALS__', { value: internals, enumerable: false });
  Object.defineProperty(window, '__KESTROVA__', {
    value: Object.freeze({
      invoke: invoke,
      event: Object.freeze({ listen: listen }),
      platform: Object.freeze(PLATFORM),
    }),
    enumerable: false,
  });
})();
