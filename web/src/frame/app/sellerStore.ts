// The seller settings the billing, printing and sharing screens read: the defaults, overlaid by
// the stored copy, merged with the active store's settings, saved after a second of quiet.
import { getCompanyEffectiveSettings, TAX_SETTING_KEYS } from '../../stores/companies';

export type Seller = Record<string, unknown>;

export const SELLER_IMAGE_FIELDS = ['logo', 'signature', 'paymentQr', 'whatsappQr', 'facebookQr', 'instagramQr', 'youtubeQr'] as const;
export const SELLER_SAVE_DELAY_MS = 1000;

export function sellerDefaults(): Seller {
  const blank = (keys: string[]) => Object.fromEntries(keys.map((k) => [k, '']));
  return {
    ...blank(['name', 'address', 'city', 'state', 'pincode', 'phone', 'gstin', 'bankName', 'accountNo', 'ifsc', 'branch', ...SELLER_IMAGE_FIELDS, 'storePan', 'storeTan']),
    isGSTEnabled: false,
    isPaymentQrEnabled: false,
    isWhatsappQrEnabled: false,
    isFacebookQrEnabled: false,
    isInstagramQrEnabled: false,
    isYoutubeQrEnabled: false,
    salesTerms: 'Goods once sold will not be taken back.\nWarranty as per manufacturer terms.\nSubject to local jurisdiction.',
    serviceTerms: 'Service warranty covers only repaired parts.\nPhysical damage not covered under warranty.\nDevice collected after 30 days will be auctioned.',
    tdsEnabled: true,
    defaultTdsSection: 'Sec 393 (Purchase of Goods)',
    defaultTdsRate: 0.1,
    invoiceStatusTracking: { enabled: true, autoShareWhatsApp: true, autoShareDelivered: true, statusMessages: {} },
  };
}

/** An incoming object carrying a write id replaces the old one; otherwise its keys overwrite. */
export function mergeSettings(prev: Seller, incoming: Seller): Seller {
  const { templateSettings: _ignored, ...rest } = incoming;
  if ('__settingsWriteId' in incoming) return rest;
  return { ...prev, ...rest };
}

/** The company's tax fields copied into the seller when any differs. */
export function withCompanyTax(seller: Seller, storeSettings: Seller | null | undefined, companyId: string, multiCompany: boolean): Seller {
  if (!storeSettings) return seller;
  const source = multiCompany ? getCompanyEffectiveSettings(storeSettings, companyId, seller) : storeSettings;
  const keys = [...TAX_SETTING_KEYS, 'gstin', 'isGSTEnabled', 'storePan', 'storeTan', 'tdsEnabled', 'defaultTdsSection', 'defaultTdsRate'];
  let next = seller;
  for (const key of new Set(keys)) {
    if (!(key in source)) continue;
    let value = source[key];
    if (key === 'gstSlabMode') value = value === 'item' ? 'item' : 'bill';
    if (JSON.stringify(value) !== JSON.stringify(seller[key])) next = { ...next, [key]: value };
  }
  return next;
}

export interface SellerSavePorts {
  saveParams(value: Seller): Promise<void>;
  saveLocal(value: Seller): void;
}

/** One holder of the seller settings for the page; changes are saved after a second of quiet. */
export class SellerStore {
  private value: Seller;
  private listeners = new Set<() => void>();
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    initial: Seller,
    private ports: SellerSavePorts,
    private delayMs = SELLER_SAVE_DELAY_MS,
  ) {
    this.value = initial;
  }

  get = (): Seller => this.value;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Replaces the value without saving (a value read from storage). */
  load(value: Seller): void {
    this.value = value;
    this.notify();
  }

  set = (next: Seller | ((prev: Seller) => Seller)): void => {
    const value = typeof next === 'function' ? next(this.value) : next;
    if (JSON.stringify(value) === JSON.stringify(this.value)) return;
    this.value = value;
    this.notify();
    this.scheduleSave();
  };

  private notify() {
    for (const l of [...this.listeners]) l();
  }

  private scheduleSave() {
    if (this.timer) clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.save();
    }, this.delayMs);
  }

  private async save() {
    const value = this.value;
    try {
      await this.ports.saveParams(value);
      const light = { ...value };
      for (const f of SELLER_IMAGE_FIELDS) light[f] = null;
      this.ports.saveLocal(light);
    } catch (error) {
      console.warn('Failed to save seller settings:', error);
    }
  }

  dispose(): void {
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
  }
}
