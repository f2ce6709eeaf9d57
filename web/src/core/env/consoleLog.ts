// The page's recent console lines for a support dump, kept in memory only. Secrets are masked as
// each line is kept: tokens, PINs and passwords never reach the dump.

import secretMasks from './secretMasks.json';

// the same file masks the desktop program's copy of these lines (native/src/bridge/secrets.cpp)
const MASKS = secretMasks.masks.map((m) => ({ re: new RegExp(m.pattern, m.ignoreCase ? 'gi' : 'g'), replacement: m.replacement }));

/** The text with anything that looks like a token, PIN or password replaced by "[hidden]". */
export function redactSecrets(text: string): string {
  return MASKS.reduce((out, m) => out.replace(m.re, m.replacement), text);
}

function lineOf(args: unknown[]): string {
  return args.map((a) => {
    if (typeof a === 'string') return a;
    if (a instanceof Error) return `${a.name}: ${a.message}`;
    try {
      return JSON.stringify(a);
    } catch {
      return String(a);
    }
  }).join(' ');
}

type Level = 'log' | 'info' | 'warn' | 'error';
const LEVELS: Level[] = ['log', 'info', 'warn', 'error'];
const MAX_LINE = 2_000;

export function createConsoleLog(max = 500) {
  const lines: string[] = [];
  return {
    keep(level: Level, args: unknown[], now = new Date()) {
      lines.push(`${now.toISOString()} ${level.toUpperCase()} ${redactSecrets(lineOf(args)).slice(0, MAX_LINE)}`);
      if (lines.length > max) lines.splice(0, lines.length - max);
    },
    dump: () => lines.join('\n'),
    clear: () => {
      lines.length = 0;
    },
  };
}

const pageLog = createConsoleLog();
let installed = false;

/** Keeps every console line of this page from now on (once per page). */
export function installConsoleCapture(target: Console = console): void {
  if (installed) return;
  installed = true;
  for (const level of LEVELS) {
    const original = target[level].bind(target);
    target[level] = (...args: unknown[]) => {
      try {
        pageLog.keep(level, args);
      } catch {
        // keeping a line never stops the page's own logging
      }
      original(...args);
    };
  }
}

export const consoleDump = (): string => pageLog.dump();
