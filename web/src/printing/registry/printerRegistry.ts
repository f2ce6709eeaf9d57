// The shop's printers and which one serves each role. The list travels with the active company's
// templates so every device sees the same printers; a per-device copy is kept in local storage.
import { PrintError } from '../printError';
import {
  isPrinterRole, normalizePrinter, printerSignature, printerVerificationState, purposeServes, rolesOfPurpose,
  type PrinterLanguage, type PrinterRecord, type PrinterRole,
} from './printerRecord';

type Obj = Record<string, unknown>;

/** The company template store as the registry sees it (the templates module provides it). */
export interface RegistryScope {
  storeId: string;
  companyId: string;
  read(): Obj;
  stage(value: Obj): void;
  save(value: Obj): Promise<{ error?: unknown } | void | unknown>;
}

export interface RegistryState {
  printers: PrinterRecord[];
  defaults: Partial<Record<PrinterRole, string>>;
  migrated: boolean;
}

export interface KeyValue {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export interface RegistryDeps {
  /** The active company's scope, or null when none is chosen; undefined = not running in a page. */
  scope: () => RegistryScope | null | undefined;
  storage: () => KeyValue | null;
  now?: () => number;
  emit?: (event: string, detail?: Obj) => void;
}

export const LEGACY_LABEL_PRINTER_KEY = 'kestrova_label_printer';
export const UNSCOPED_KEY = 'kestrova_printers_v1';
const SYNC_COPY_WARNING = 'Saved on this device, but the settings sync copy could not be updated.';
const LABEL_LANGUAGES: readonly PrinterLanguage[] = ['escpos', 'tspl', 'cpcl', 'zpl', 'epl'];
const MAC = /^([0-9a-f]{2}:){5}[0-9a-f]{2}$/i;

export const registryKey = (scope: RegistryScope) => `${UNSCOPED_KEY}::${scope.storeId}::${scope.companyId}`;

const empty = (): RegistryState => ({ printers: [], defaults: {}, migrated: false });
const isObj = (v: unknown): v is Obj => !!v && typeof v === 'object' && !Array.isArray(v);

function fromPrintersObject(value: unknown): RegistryState | null {
  if (!isObj(value) || !Array.isArray(value.list)) return null;
  const defaults: RegistryState['defaults'] = {};
  if (isObj(value.defaults)) {
    for (const [role, id] of Object.entries(value.defaults)) if (isPrinterRole(role) && typeof id === 'string' && id) defaults[role] = id;
  }
  return { printers: value.list.map(normalizePrinter), defaults, migrated: true };
}

function parse(raw: string | null | undefined): unknown {
  try {
    return raw ? JSON.parse(raw) : null;
  } catch {
    return null;
  }
}

function paperMm(block: Obj): number {
  const n = parseFloat(String(block.paperWidth ?? block.paperSize ?? ''));
  return Number.isFinite(n) && n > 0 ? n : 58;
}

const named = (block: Obj) => String(block.btDeviceName ?? block.defaultPrinterName ?? block.printerLabel ?? '').trim();

/** Printers implied by settings written before the registry existed. */
export function legacyPrinters(settings: Obj, deviceLabelPrinter: unknown, existing: readonly PrinterRecord[] = []): {
  printers: PrinterRecord[];
  defaults: Partial<Record<PrinterRole, string>>;
} {
  const printers: PrinterRecord[] = [];
  const defaults: Partial<Record<PrinterRole, string>> = {};
  const sales = isObj(settings.sales) ? settings.sales : {};
  const salesAddress = String((sales.printerConnection === 'usb' ? sales.defaultPrinterName : sales.btDeviceId) ?? '').trim();
  if (sales.printerType === 'thermal' && (named(sales) || salesAddress)) {
    const p = normalizePrinter({
      name: named(sales) || 'Billing printer', connection: sales.printerConnection === 'usb' ? 'usb' : 'bluetooth', address: salesAddress,
      purpose: 'bills', type: 'receipt', language: 'escpos', profileId: paperMm(sales) >= 72 ? 'generic-escpos-80' : 'generic-escpos-58',
      paperWidthMm: paperMm(sales) >= 72 ? 80 : 58,
    });
    printers.push(p);
    defaults.billing = p.id;
    defaults.pos = p.id;
  }
  const labels = isObj(settings.labels) ? settings.labels : {};
  const labelAddress = String((labels.printerConnection === 'usb' ? labels.defaultPrinterName : labels.btDeviceId) ?? labels.btDeviceId ?? '').trim();
  if (named(labels) || labelAddress) {
    const p = normalizePrinter({
      name: named(labels) || 'Label printer', connection: labels.printerConnection === 'usb' ? 'usb' : 'bluetooth', address: labelAddress,
      purpose: 'labels', type: 'label', profileId: 'generic-tspl',
      language: LABEL_LANGUAGES.includes(labels.labelLanguage as PrinterLanguage) ? labels.labelLanguage : 'tspl',
    });
    printers.push(p);
    defaults.label = p.id;
  }
  // This device's label printer (a system printer name or a Bluetooth address), printed as ESC/POS.
  const device = isObj(deviceLabelPrinter) ? deviceLabelPrinter : null;
  const deviceName = String(device?.printerName ?? '').trim();
  if (deviceName && ![...existing, ...printers].some((p) => p.address === deviceName)) {
    const mm = (v: unknown, d: number) => (Number(v) > 0 ? Number(v) : d);
    const p = normalizePrinter({
      name: deviceName, connection: MAC.test(deviceName) ? 'bluetooth' : 'usb', address: deviceName, purpose: 'labels', type: 'auto',
      language: 'escpos', profileId: 'custom',
      label: { widthMm: mm(device?.widthMm, 50), heightMm: mm(device?.heightMm, 25), gapMm: Number(device?.gapMm) >= 0 ? Number(device?.gapMm) : 3 },
    });
    printers.push(p);
    defaults.label ??= p.id;
  }
  return { printers, defaults };
}

export interface PrinterRegistry {
  list(): PrinterRecord[];
  get(id: string): PrinterRecord | null;
  getDefaults(): Partial<Record<PrinterRole, string>>;
  readonly lastSaveWarning: string;
  upsert(record: unknown, defaultRole?: unknown): PrinterRecord;
  remove(id: string): void;
  setDefault(role: unknown, id: string | null | undefined): void;
  resolve(role: PrinterRole): PrinterRecord | null;
  markTest(id: string, ok: boolean, language?: string, kind?: string): PrinterRecord | null;
  markVerified(id: string, ok: boolean): PrinterRecord | null;
  migrateLegacy(): PrinterRecord[];
  getVerifiedPrinter(role: PrinterRole, companyPrinters?: unknown): PrinterRecord | null;
  hasLabelPrinter(): boolean;
  getLabelPrinter(): PrinterRecord | null;
}

export function resolveIn(state: Pick<RegistryState, 'printers' | 'defaults'>, role: PrinterRole): PrinterRecord | null {
  const id = state.defaults[role];
  return (id && state.printers.find((p) => p.id === id)) || state.printers.find((p) => purposeServes(p.purpose, role)) || null;
}

export function createPrinterRegistry(deps: RegistryDeps): PrinterRegistry {
  const now = deps.now ?? Date.now;
  let warning = '';

  function load(): RegistryState {
    try {
      const scope = deps.scope();
      if (scope === null) return empty();
      if (scope) return fromPrintersObject(scope.read().printers) ?? empty();
      const store = deps.storage();
      const own = parse(store?.getItem(UNSCOPED_KEY));
      if (isObj(own) && Array.isArray(own.printers)) {
        return { ...(fromPrintersObject({ list: own.printers, defaults: own.defaults }) ?? empty()), migrated: own.migrated === true };
      }
      const settings = parse(store?.getItem('templateSettings'));
      return (isObj(settings) && fromPrintersObject(settings.printers)) || empty();
    } catch {
      return empty();
    }
  }

  function save(state: RegistryState): void {
    const scope = deps.scope();
    if (scope === null) throw new PrintError('SAVE_FAILED', 'Select a company before saving printers');
    const key = scope ? registryKey(scope) : UNSCOPED_KEY;
    const json = JSON.stringify(state);
    try {
      const store = deps.storage();
      if (!store) throw new Error('no device storage');
      store.setItem(key, json);
      if (store.getItem(key) !== json) throw new Error('read-back differs');
    } catch (e) {
      throw e instanceof PrintError ? e : new PrintError('SAVE_FAILED', '', e);
    }
    warning = '';
    const printers = { list: state.printers, defaults: state.defaults };
    if (scope) {
      const next = { ...scope.read(), printers };
      scope.stage(next);
      const fail = (e: unknown) => {
        warning = e instanceof Error ? e.message : String(e ?? SYNC_COPY_WARNING);
        deps.emit?.('company-templates-save-error', { message: warning });
      };
      Promise.resolve().then(() => scope.save(next)).then((r) => { if (isObj(r) && r.error) fail(r.error); }, fail);
    } else {
      try {
        const store = deps.storage()!;
        const settings = parse(store.getItem('templateSettings'));
        store.setItem('templateSettings', JSON.stringify({ ...(isObj(settings) ? settings : {}), printers }));
      } catch {
        warning = SYNC_COPY_WARNING;
      }
    }
    deps.emit?.('kestrova-printers-changed');
  }

  function update(change: (state: RegistryState) => void): RegistryState {
    const state = load();
    change(state);
    save(state);
    return state;
  }

  function changeRecord(id: string, edit: (p: PrinterRecord) => void): PrinterRecord | null {
    const state = load();
    const p = state.printers.find((x) => x.id === id);
    if (!p) return null;
    edit(p);
    save(state);
    return p;
  }

  const registry: PrinterRegistry = {
    list: () => load().printers,
    get: (id) => load().printers.find((p) => p.id === id) ?? null,
    getDefaults: () => load().defaults,
    get lastSaveWarning() { return warning; },
    upsert(input, defaultRole) {
      const record = normalizePrinter(input);
      if (record.verifiedAt && record.verifiedSignature !== printerSignature(record)) {
        record.verifiedAt = null;
        record.verifiedSignature = '';
      }
      update((state) => {
        const at = state.printers.findIndex((p) => p.id === record.id);
        if (at >= 0) state.printers[at] = record;
        else state.printers.push(record);
        for (const role of rolesOfPurpose(record.purpose)) {
          const current = state.defaults[role];
          if (!current || !state.printers.some((p) => p.id === current)) state.defaults[role] = record.id;
        }
        if (isPrinterRole(defaultRole)) state.defaults[defaultRole] = record.id;
      });
      return record;
    },
    remove(id) {
      update((state) => {
        state.printers = state.printers.filter((p) => p.id !== id);
        for (const role of Object.keys(state.defaults) as PrinterRole[]) if (state.defaults[role] === id) delete state.defaults[role];
      });
    },
    setDefault(role, id) {
      if (!isPrinterRole(role)) return;
      update((state) => {
        if (id && state.printers.some((p) => p.id === id)) state.defaults[role] = id;
        else delete state.defaults[role];
      });
    },
    resolve: (role) => resolveIn(load(), role),
    markTest(id, ok, language, kind = 'label') {
      return changeRecord(id, (p) => {
        p.lastTestOk = ok ? now() : null;
        if (ok && language && LABEL_LANGUAGES.includes(language as PrinterLanguage)) {
          p.lastTestLanguage = language;
          p.language = language as PrinterLanguage;
        }
        p.lastTestSignature = ok ? printerSignature(p) : '';
        p.lastTestKind = kind;
        p.verifiedAt = null;
        p.verifiedSignature = '';
      });
    },
    markVerified(id, ok) {
      return changeRecord(id, (p) => {
        const signature = printerSignature(p);
        const proven = ok && !!p.lastTestOk && p.lastTestSignature === signature && (p.lastTestKind === 'label' || p.lastTestKind === 'receipt');
        p.verifiedAt = proven ? now() : null;
        p.verifiedSignature = proven ? signature : '';
      });
    },
    migrateLegacy() {
      const state = load();
      const scope = deps.scope();
      if (scope === null) return state.printers;
      const store = deps.storage();
      const device = parse(store?.getItem(LEGACY_LABEL_PRINTER_KEY));
      // The company's old settings move once; this device's label printer moves whenever it is not yet listed.
      const settings = state.migrated ? {} : scope ? scope.read() : (parse(store?.getItem('templateSettings')) as Obj | null) ?? {};
      const found = legacyPrinters(isObj(settings) ? settings : {}, device, state.printers);
      if (state.migrated && !found.printers.length) return state.printers;
      state.printers.push(...found.printers);
      for (const [role, id] of Object.entries(found.defaults) as [PrinterRole, string][]) {
        const current = state.defaults[role];
        if (!current || !state.printers.some((p) => p.id === current)) state.defaults[role] = id;
      }
      state.migrated = true;
      if (!scope || found.printers.length) {
        try {
          save(state);
        } catch {
          // Reads never fail: the migration is tried again on the next read.
        }
      }
      return state.printers;
    },
    getVerifiedPrinter(role, companyPrinters) {
      try {
        const given = companyPrinters === undefined ? null : fromPrintersObject(companyPrinters) ?? { printers: [], defaults: {} };
        const printer = given ? resolveIn(given, role) : (registry.migrateLegacy(), registry.resolve(role));
        return printer && printerVerificationState(printer) === 'verified' ? printer : null;
      } catch {
        return null;
      }
    },
    hasLabelPrinter: () => registry.getVerifiedPrinter('label') !== null,
    getLabelPrinter() {
      registry.migrateLegacy();
      return registry.resolve('label');
    },
  };
  return registry;
}

let scopeProvider: () => RegistryScope | null | undefined = () => undefined;

/** The page installs the active company's template store here; null = no company chosen. */
export function setPrinterRegistryScope(provider: () => RegistryScope | null | undefined): void {
  scopeProvider = provider;
}

function localStore(): KeyValue | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

export const printerRegistry: PrinterRegistry = createPrinterRegistry({
  scope: () => scopeProvider(),
  storage: localStore,
  emit: (event, detail) => {
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(event, { detail }));
  },
});
