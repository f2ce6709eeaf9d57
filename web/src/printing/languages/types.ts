import type { LabelSetup, LabelSpec } from '../labels/labelModel';

export type LanguageId = 'escpos' | 'tspl' | 'cpcl' | 'zpl' | 'epl';

export interface PrinterStatus {
  raw: number[] | string;
  ready: boolean;
  paperOut: boolean;
  coverOpen: boolean;
  gapError: boolean;
  paperNearEnd?: boolean;
  ribbonOut?: boolean;
  paused?: boolean;
}

export type LabelSize = Partial<Pick<LabelSpec, 'widthMm' | 'heightMm'>>;

export interface LabelLanguage {
  id: LanguageId;
  kind: 'receipt' | 'label';
  encodeLabel(label: Partial<LabelSpec>, setup?: Partial<LabelSetup>): Uint8Array;
  encodeLabels(labels: Partial<LabelSpec>[], setup?: Partial<LabelSetup>): Uint8Array;
  encodeCalibration(size: LabelSize, setup?: Partial<LabelSetup>): Uint8Array;
  encodeFeed(size: LabelSize, setup?: Partial<LabelSetup>): Uint8Array;
  encodeReset(): Uint8Array;
  statusQuery(): Uint8Array | null;
  parseStatus(bytes: Uint8Array | null | undefined): PrinterStatus | null;
}
