// A screen whose code comes in its own chunk: while it loads the nearest Suspense shows its
// fallback; a chunk that fails to load shows a message with a retry instead of a blank screen.
import { Component, lazy, useState, type ComponentType, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import './texts';

/** A chunk that did not arrive (a missing file, a dropped connection), not a fault of the screen. */
export class ChunkLoadError extends Error {
  constructor(cause: unknown) {
    super(cause instanceof Error ? cause.message : String(cause));
    this.name = 'ChunkLoadError';
  }
}

function ChunkFailed({ onRetry }: { onRetry: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="mx-auto mt-10 max-w-md rounded-2xl border border-red-200 bg-white p-6 text-center" role="alert">
      <p className="text-sm font-medium text-gray-900">{t('ui.chunkFailed')}</p>
      <button type="button" className="mt-4 rounded-lg bg-blue-600 px-4 py-2 text-sm font-semibold text-white" onClick={onRetry}>
        {t('ui.chunkRetry')}
      </button>
    </div>
  );
}

interface BoundaryProps {
  onRetry: () => void;
  children: ReactNode;
}

// Catches only a failed load: a screen's own errors go on to the boundary above.
class ChunkBoundary extends Component<BoundaryProps, { failed: Error | null }> {
  state = { failed: null as Error | null };

  static getDerivedStateFromError(error: Error) {
    return { failed: error };
  }

  render() {
    const { failed } = this.state;
    if (!failed) return this.props.children;
    if (!(failed instanceof ChunkLoadError)) throw failed;
    return (
      <ChunkFailed
        onRetry={() => {
          this.props.onRetry();
          this.setState({ failed: null });
        }}
      />
    );
  }
}

/** Like React.lazy, but a failed load can be tried again (React.lazy keeps the first failure). */
export function lazyWithRetry<P extends object>(loader: () => Promise<{ default: ComponentType<P> }>): ComponentType<P> {
  const load = () => lazy(() => loader().catch((cause: unknown) => Promise.reject(new ChunkLoadError(cause))));
  const current = { Screen: load() };
  return function RetryingChunk(props: P) {
    const [Screen, setScreen] = useState(() => current.Screen);
    return (
      <ChunkBoundary
        onRetry={() => {
          current.Screen = load();
          setScreen(() => current.Screen);
        }}>
        <Screen {...props} />
      </ChunkBoundary>
    );
  };
}
