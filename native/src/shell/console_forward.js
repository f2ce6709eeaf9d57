// With KESTROVA_LOG set: the page's console lines go to the program log, where the shell masks
// tokens, PINs and passwords before writing them.
(() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers.kestrovaConsole;
  if (!handler) return;
  const textOf = (a) => {
    if (typeof a === 'string') return a;
    if (a instanceof Error) return `${a.name}: ${a.message}`;
    try {
      return JSON.stringify(a);
    } catch {
      return String(a);
    }
  };
  const post = (level, text) => {
    try {
      const sent = handler.postMessage(JSON.stringify({ level, text: String(text).slice(0, 2000) }));
      if (sent && sent.catch) sent.catch(() => {});
    } catch {
      // a line that cannot be sent is only lost from the log
    }
  };
  for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[level];
    if (typeof original !== 'function') continue;
    console[level] = function (...args) {
      post(level, args.map(textOf).join(' '));
      return original.apply(this, args);
    };
  }
  window.addEventListener('error', (e) => post('error', `${e.message} (${e.filename}:${e.lineno})`));
  window.addEventListener('unhandledrejection', (e) => post('error', `Unhandled rejection: ${textOf(e.reason)}`));
})();
